/*
 * Hands out one shared XlsxWorkbookMaker, created on the first call.
 */
#include "sheets/BuildWorkbookMaker.h"

#include "sheets/XlsxWorkbookMaker.h"

namespace zelta {

WorkbookMaker* buildWorkbookMaker()
{
    static XlsxWorkbookMaker maker;
    return &maker;
}

} // namespace zelta
