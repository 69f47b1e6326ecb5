#pragma once

#include <string>

namespace zelta {

// The open and save file dialogs. filter is a list of "description|pattern;pattern|" pairs ending
// in "||", e.g. "Файлы CSV (*.csv)|*.csv|Все файлы (*.*)|*.*||". Paths are 8-bit bytes.
class FileDialogs
{
public:
    struct Request
    {
        std::string initialPath;      // folder and/or file name shown first
        std::string filter;           // as above
        std::string defaultExtension; // without the dot; added when the typed name has none
        bool confirmOverwrite = true; // save: ask before replacing an existing file
        bool mustExist = false;       // open: refuse a name that does not exist
    };

    virtual ~FileDialogs() = default;
    // False when the user cancelled; path then stays unchanged.
    virtual bool openFile(const Request& request, std::string& path) = 0;
    virtual bool saveFile(const Request& request, std::string& path) = 0;
};

} // namespace zelta
