#pragma once

#include "interaction/FileDialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace zelta {

// Answers every open dialog with the next scripted path (nullopt, or no answer left: the user
// cancels) and keeps what each one was asked. A save dialog is always cancelled and only counted.
class ScriptedFileDialogs : public FileDialogs
{
public:
    bool openFile(const Request& request, std::string& path) override
    {
        opened.push_back(request);
        if (answers.empty()) {
            return false;
        }
        const std::optional<std::string> answer = answers.front();
        answers.erase(answers.begin());
        if (!answer) {
            return false;
        }
        path = *answer;
        return true;
    }
    bool saveFile(const Request&, std::string&) override
    {
        ++saves;
        return false;
    }

    std::vector<std::optional<std::string>> answers;
    std::vector<Request> opened;
    int saves = 0;
};

} // namespace zelta
