/*
 * Builds the reminder dialog from its template and gives it one of two fixed texts, chosen by the
 * working flag.
 */
#include "mainwnd/WorkingDlg.h"

#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLabel>
#include <QPushButton>

const char* const CWorkingDlg::WORKING_TEXT = "Вы работаете с программой Верталь Time";
const char* const CWorkingDlg::NO_TASK_TEXT = "Задача не выбрана";

CWorkingDlg::CWorkingDlg(bool working, QWidget* parent) : QDialog(parent)
{
    CDialogBuilder::Build(this, IDD_WORKING);
    // Taken after Build, which creates the controls.
    text = TakeControl<QLabel>(this, IDC_REMINDER_TEXT, "text");
    closeButton = TakeControl<QPushButton>(this, IDOK, "closeButton");
    text->setText(QString::fromUtf8(working ? WORKING_TEXT : NO_TASK_TEXT));
}
