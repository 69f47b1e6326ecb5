#pragma once

#include <string>

namespace zelta {

// Opens a file or an address with the desktop's default handler.
class Shell
{
public:
    virtual ~Shell() = default;
    // Only existing local files and http, https or file addresses are opened; anything else is
    // refused with false.
    virtual bool open(const std::string& pathOrAddress) = 0;
};

} // namespace zelta
