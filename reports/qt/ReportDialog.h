#pragma once

#include "reports/ReportDialogData.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace Ui {
class ReportDialog;
}

namespace zelta {

class FileDialogs;

// The dialog of the report and export commands: the period, an optional project and task, and the
// protocol file to read.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    ReportDialog(const ReportDialogData& dialogData, FileDialogs& fileDialogs, QWidget* parent = nullptr);
    ~ReportDialog() override;

    // Runs the dialog modally; true for "Создать", and data.choice then holds what was chosen.
    static bool run(ReportDialogData& data, FileDialogs& fileDialogs, QWidget* parent = nullptr);

    // The choice as the controls show it now.
    ReportChoice choice() const;

private:
    void onBrowseProtocol();
    static std::string filter(const QComboBox& combo);
    static std::int64_t withDate(std::int64_t time, const QDateEdit& picker);

    std::unique_ptr<Ui::ReportDialog> m_ui;
    FileDialogs& m_fileDialogs;
    ReportChoice m_initial;
    // The path as stored and as shown: an untouched path keeps its bytes, whatever they look like.
    std::string m_pathBytes;
    QString m_pathShown;
    QDateEdit* m_fromPicker;
    QDateEdit* m_toPicker;
    QComboBox* m_projectCombo;
    QComboBox* m_taskCombo;
    QLineEdit* m_pathEdit;
};

} // namespace zelta
