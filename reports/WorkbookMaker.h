#pragma once

#include <functional>
#include <string>

namespace zelta {

class TableSink;

// Writes a report as a spreadsheet workbook. The logic only knows this interface: the program and
// zeltactl register the maker of the build, and a build without one offers CSV only.
class WorkbookMaker
{
public:
    virtual ~WorkbookMaker() = default;

    // The sheet that produce fills goes to path, which is replaced only once the workbook is
    // complete. False with failure set to a sentence for the user when produce or the writing
    // failed; nothing is left at path then.
    virtual bool write(const std::string& path, const std::function<bool(TableSink&)>& produce,
                       std::string& failure) = 0;
};

// nullptr when the build writes no workbooks.
WorkbookMaker* workbookMaker();
void setWorkbookMaker(WorkbookMaker* maker);

// A path whose name ends in .xlsx, in any letter case.
bool isWorkbookPath(const std::string& path);

} // namespace zelta
