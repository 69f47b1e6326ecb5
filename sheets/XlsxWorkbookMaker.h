#pragma once

#include "reports/WorkbookMaker.h"

namespace zelta {

// Workbooks (.xlsx) with libxlsxwriter. The library writes to a file name of its own choosing, so
// the workbook is made in the temporary folder and then copied into place whole, as the CSV is.
class XlsxWorkbookMaker : public WorkbookMaker
{
public:
    bool write(const std::string& path, const std::function<bool(TableSink&)>& produce,
               std::string& failure) override;
};

} // namespace zelta
