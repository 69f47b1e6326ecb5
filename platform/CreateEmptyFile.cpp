/*
 * Only a Failed result warns the user and returns false; a file that already existed counts as
 * success.
 */
#include "platform/CreateEmptyFile.h"

#include "platform/FileOps.h"
#include "platform/Prompter.h"

bool CreateEmptyFile(const std::string& path, CPrompter& prompter)
{
    if (CreateNewFile(path) == CreateResult::Failed) {
        prompter.Message("Не удалось создать файл " + path, PromptIcon::Warning);
        return false;
    }
    return true;
}
