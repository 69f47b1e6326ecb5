/*
 * Creates the file through createNewFile and warns only on its Failed result; every other result
 * counts as success.
 */
#include "interaction/CreateEmptyFile.h"

#include "interaction/Prompter.h"
#include "platform/FileOps.h"

namespace zelta {

bool createEmptyFile(const std::string& path, Prompter& prompter)
{
    if (createNewFile(path) == CreateResult::Failed) {
        prompter.message("Не удалось создать файл " + path, PromptIcon::Warning);
        return false;
    }
    return true;
}

} // namespace zelta
