#include "sheets/BuildWorkbookMaker.h"

WorkbookMaker* buildWorkbookMaker()
{
    return nullptr;
}
