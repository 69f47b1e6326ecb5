#include "ui/EditingDialog.h"

#include "interaction/Prompter.h"
#include "platform/AtomicFile.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <string_view>

namespace zelta {

namespace {

// Side files are never overwritten: each end that leaves changes behind takes a name of its own.
const int sideFileLimit = 100;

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
    for (int number = 1; number <= sideFileLimit; ++number) {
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
    // One look at the folder: the numbers may have gaps where the user deleted a side file.
    const std::string stem = sideFileName(path, 1);
    std::vector<std::string> found;
    for (std::string& name : filesNamedFrom(stem)) {
        const std::string_view number = std::string_view(name).substr(stem.size());
        if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            found.push_back(std::move(name));
        }
    }
    // In the order they were made: .unsaved, .unsaved2, ..., .unsaved10.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found;
}

} // namespace zelta
