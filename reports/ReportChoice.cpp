/*
 * Picks the dialog caption for a report kind; the export shares the general caption after the
 * switch.
 */
#include "reports/ReportChoice.h"

namespace zelta {

std::string dialogTitle(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Statistics:
        return "Статистический отчет";
    case ReportKind::Summary:
        return "Итоговый отчет";
    case ReportKind::Export:
        break;
    }
    return "Протокол работы";
}

} // namespace zelta
