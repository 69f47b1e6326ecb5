#include "sheets/BuildWorkbookMaker.h"

#include "sheets/XlsxWorkbookMaker.h"

WorkbookMaker* buildWorkbookMaker()
{
    static XlsxWorkbookMaker maker;
    return &maker;
}
