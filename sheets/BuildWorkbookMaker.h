#pragma once

namespace zelta {

class WorkbookMaker;

// The workbook maker this build has, for as long as the process runs; nullptr when it was built
// without a spreadsheet library.
WorkbookMaker* buildWorkbookMaker();

} // namespace zelta
