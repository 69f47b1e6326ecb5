#pragma once

#include "reports/ReportOptions.h"

#include <cstdint>
#include <string>

namespace zelta {

enum class ReportKind
{
    Statistics,
    Summary,
    Export
};

// What the report dialog hands on once it is confirmed, and the user name the header shows.
struct ReportChoice
{
    std::int64_t periodFrom = 0; // any time of the first day
    std::int64_t periodTo = 0;   // any time of the last day
    std::string projectFilter;   // empty: every project
    std::string taskFilter;      // empty: every task
    std::string protocolPath;
    std::string userName;
    // The user of each entry as the first column (the team reports of zeltactl).
    bool byUser = false;
    // Names that other people's protocols bring are kept from being read as formulas
    // (appendNameCell): the CSV over several protocols.
    bool guardFormulas = false;

    UserColumn userColumn() const { return byUser ? UserColumn::First : UserColumn::Usual; }
    FormulaGuard formulaGuard() const { return guardFormulas ? FormulaGuard::On : FormulaGuard::Off; }
};

// The caption of the dialog that asks for the choice.
std::string dialogTitle(ReportKind kind);

} // namespace zelta
