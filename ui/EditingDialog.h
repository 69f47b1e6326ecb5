#pragma once

#include <QDialog>

#include <string>
#include <vector>

namespace zelta {

class Prompter;

// A dialog that edits something and remembers whether it changed it. Escape and the close box
// then ask "Сохранить изменения?": Yes keeps the changes, No drops them, Cancel stays. A button
// that cancels outright calls done(Rejected) and never asks.
class EditingDialog : public QDialog
{
    Q_OBJECT

public:
    EditingDialog(Prompter& prompter, QWidget* parent);

    bool modified() const { return m_modified; }
    void reject() override;

    // The file the changes belong to. When the program must end without asking, unsaved changes
    // go to a side file beside it instead: not applied, and not lost.
    void setChangesFile(const std::string& path) { m_changesFile = path; }
    // Writes the unsaved changes to a new side file; its path, or empty when there were none, no
    // file was set, or nothing could be written. The dialog stays as it is.
    std::string keepChangesAside() const;
    // The side files kept beside path so far.
    static std::vector<std::string> sideFiles(const std::string& path);

protected:
    // The unsaved changes as the file they belong to would hold them.
    virtual std::string unsavedText() const = 0;
    Prompter& prompter() const { return m_prompter; }
    void setModified() { m_modified = true; }

private:
    Prompter& m_prompter;
    bool m_modified = false;
    std::string m_changesFile;
};

} // namespace zelta
