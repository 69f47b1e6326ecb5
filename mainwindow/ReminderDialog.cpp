/*
 * Fills the reminder's form with one of two fixed texts, picked by the reason given at
 * construction.
 */
#include "mainwindow/ReminderDialog.h"

#include "ui_ReminderDialog.h"

namespace zelta {

const char* const ReminderDialog::workingText = "Вы работаете с программой Верталь Time";
const char* const ReminderDialog::noTaskText = "Задача не выбрана";

ReminderDialog::ReminderDialog(Reason reason, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReminderDialog>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_ui->text->setText(QString::fromUtf8(reason == Reason::Working ? workingText : noTaskText));
}

ReminderDialog::~ReminderDialog() = default;

} // namespace zelta
