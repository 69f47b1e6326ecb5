#pragma once

#include "platform/FileDialogs.h"

#include <QStringList>

class QWidget;

// Open and save dialogs over QFileDialog.
class CQtFileDialogs : public CFileDialogs
{
public:
    explicit CQtFileDialogs(QWidget* parent = nullptr) : parent(parent) {}

    bool OpenFile(const Request& request, std::string& path) override;
    bool SaveFile(const Request& request, std::string& path) override;

    // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" becomes {"Text Files (*.txt)", "All Files (*)"}:
    // the patterns go into the parentheses the file dialog reads them from, and "*.*" becomes "*",
    // which on this platform also matches names without a dot.
    static QStringList NameFilters(const std::string& filter);

private:
    bool Run(const Request& request, bool save, std::string& path);

    QWidget* parent;
};
