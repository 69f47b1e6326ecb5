#pragma once

#include "reports/ReportChoice.h"

#include <string>
#include <vector>

namespace zelta {

// What the report dialog is opened with and what it gives back once confirmed.
struct ReportDialogData
{
    std::string title;
    // The dictionaries in their order; the dialog puts its own "<все>" entry above them.
    std::vector<std::string> projects;
    std::vector<std::string> tasks;
    // In: the period and the protocol path. The pickers change only the dates: the time of day the
    // fields start with stays in them. Out, after OK: the same with the chosen filters (empty for
    // "<все>") and the path as edited.
    ReportChoice choice;
};

} // namespace zelta
