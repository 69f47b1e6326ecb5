#pragma once

#include "interaction/Shell.h"

#include <QUrl>

namespace zelta {

// Opens files and web addresses with the desktop's handlers (QDesktopServices).
class DesktopShell : public Shell
{
public:
    bool open(const std::string& pathOrAddress) override;

    // The address that would be opened, or an empty QUrl when the text is refused.
    static QUrl urlFor(const std::string& pathOrAddress);
};

} // namespace zelta
