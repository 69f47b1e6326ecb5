#pragma once

#include "platform/Shell.h"

#include <QUrl>

// Opens files and web addresses with the desktop's handlers (QDesktopServices).
class CDesktopShell : public CShell
{
public:
    bool Open(const std::string& pathOrAddress) override;

    // The address that would be opened, or an empty QUrl when the text is refused.
    static QUrl UrlFor(const std::string& pathOrAddress);
};
