#pragma once

#include "reports/ReportDlgData.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <string>

class CFileDialogs;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The dialog of the report and export commands: the period, an optional project and task, and the
// protocol file to read.
class CProtoRptDlg : public QDialog
{
    Q_OBJECT

public:
    CProtoRptDlg(const CReportDlgData& data, CFileDialogs& fileDialogs, QWidget* parent = nullptr);

    // Runs the dialog modally; true for "Создать", and data.choice then holds what was chosen.
    static bool Run(CReportDlgData& data, CFileDialogs& fileDialogs, QWidget* parent = nullptr);

    // The choice as the controls show it now.
    CReportChoice Choice() const;

private:
    void OnBrowseProtocol();
    static std::string Filter(const QComboBox& combo);
    static std::int64_t WithDate(std::int64_t time, const QDateEdit& picker);

    CFileDialogs& fileDialogs;
    CReportChoice initial;
    // The path as stored and as shown: an untouched path keeps its bytes, whatever they look like.
    std::string pathBytes;
    QString pathShown;
    QDateEdit* fromPicker;
    QDateEdit* toPicker;
    QComboBox* projectCombo;
    QComboBox* taskCombo;
    QLineEdit* pathEdit;
    QPushButton* browseButton;
    // The builder connects these to accept() and reject().
    QPushButton* okButton;
    QPushButton* cancelButton;
};
