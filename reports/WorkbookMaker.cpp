/*
 * Keeps the one registered workbook maker as a plain pointer, never deleting it, and tells
 * workbook paths by their ending.
 */
#include "reports/WorkbookMaker.h"

namespace zelta {

namespace {

WorkbookMaker* registeredMaker = nullptr;

} // namespace

WorkbookMaker* workbookMaker()
{
    return registeredMaker;
}

void setWorkbookMaker(WorkbookMaker* maker)
{
    registeredMaker = maker;
}

bool isWorkbookPath(const std::string& path)
{
    static const std::string ending = ".xlsx";
    // A bare ".xlsx" has no name before the ending and is refused; "a.xlsx" passes.
    if (path.size() <= ending.size()) {
        return false;
    }
    for (size_t i = 0; i < ending.size(); ++i) {
        char c = path[path.size() - ending.size() + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != ending[i]) {
            return false;
        }
    }
    return true;
}

} // namespace zelta
