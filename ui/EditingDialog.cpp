#include "ui/EditingDialog.h"

#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "platform/Prompter.h"

namespace {

// Side files are never overwritten: each end that leaves changes behind takes a name of its own.
const int SIDE_FILE_LIMIT = 100;

std::string sideFileName(const std::string& path, int number)
{
    return path + ".unsaved" + (number > 1 ? std::to_string(number) : std::string());
}

} // namespace

EditingDialog::EditingDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), m_prompter(prompter) {}

void EditingDialog::reject()
{
    if (!m_modified) {
        done(QDialog::Rejected);
        return;
    }
    switch (m_prompter.message("Сохранить изменения?", PromptIcon::None, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        accept();
        break;
    case PromptAnswer::No:
        done(QDialog::Rejected);
        break;
    default:
        break;
    }
}

std::string EditingDialog::keepChangesAside() const
{
    if (!m_modified || m_changesFile.empty()) {
        return std::string();
    }
    const std::string text = unsavedText();
    for (int number = 1; number <= SIDE_FILE_LIMIT; ++number) {
        const std::string side = sideFileName(m_changesFile, number);
        switch (createNewFile(side)) {
        case CreateResult::Existed:
            continue;
        case CreateResult::Failed:
            return std::string();
        case CreateResult::Created:
            return AtomicFile::replace(side, text) ? side : std::string();
        }
    }
    return std::string();
}

std::vector<std::string> EditingDialog::sideFiles(const std::string& path)
{
    std::vector<std::string> found;
    for (int number = 1; number <= SIDE_FILE_LIMIT; ++number) {
        const std::string side = sideFileName(path, number);
        if (fileExists(side)) {
            found.push_back(side);
        }
    }
    return found;
}
