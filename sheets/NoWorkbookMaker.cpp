/*
 * Answers nullptr, which tells callers that workbooks are not available.
 */
#include "sheets/BuildWorkbookMaker.h"

namespace zelta {

WorkbookMaker* buildWorkbookMaker()
{
    return nullptr;
}

} // namespace zelta
