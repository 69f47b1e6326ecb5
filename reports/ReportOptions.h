#pragma once

namespace zelta {

// Where a report puts the user of each entry: as a single protocol's report does (no user column
// in the totals, the last column of the export), or first, as the team reports of zeltactl do.
enum class UserColumn
{
    Usual,
    First
};

// Whether names that other people's protocols bring are kept from being read as formulas
// (appendNameCell).
enum class FormulaGuard
{
    Off,
    On
};

} // namespace zelta
