/*
 * Builds the reminder from a dialog template and shows one of two fixed UTF-8 texts, chosen by the
 * working flag.
 */
#include "mainwnd/ReminderDialog.h"

#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLabel>
#include <QPushButton>

const char* const ReminderDialog::WORKING_TEXT = "Вы работаете с программой Верталь Time";
const char* const ReminderDialog::NO_TASK_TEXT = "Задача не выбрана";

ReminderDialog::ReminderDialog(bool working, QWidget* parent) : QDialog(parent)
{
    DialogBuilder::build(this, IDD_WORKING);
    // The label comes from the template, so build has to run first.
    m_text = takeControl<QLabel>(this, IDC_REMINDER_TEXT, "text");
    takeControl<QPushButton>(this, IDOK, "closeButton");
    m_text->setText(QString::fromUtf8(working ? WORKING_TEXT : NO_TASK_TEXT));
}
