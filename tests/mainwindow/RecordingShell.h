/*
 * Stands in for the shell: keeps what it is asked to open, in order, and reports success.
 */
#pragma once

#include "interaction/Shell.h"

#include <vector>

namespace zelta {

class RecordingShell : public Shell
{
public:
    bool open(const std::string& pathOrAddress) override
    {
        opened.push_back(pathOrAddress);
        return true;
    }
    std::vector<std::string> opened;
};

} // namespace zelta
