#pragma once

#include "interaction/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

class QWidget;

namespace zelta {

// Open and save dialogs over QFileDialog.
class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    bool openFile(const Request& request, std::string& path) override;
    bool saveFile(const Request& request, std::string& path) override;

    // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" becomes {"Text Files (*.txt)", "All Files (*)"}:
    // the patterns go into the parentheses the file dialog reads them from, and "*.*" becomes "*",
    // which on this platform also matches names without a dot.
    static QStringList nameFilters(const std::string& filter);

private:
    bool run(const Request& request, QFileDialog::AcceptMode mode, std::string& path);

    QWidget* m_parent;
};

} // namespace zelta
