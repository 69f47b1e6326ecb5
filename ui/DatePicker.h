#pragma once

class QDateEdit;

namespace zelta {

// Makes picker a drop-down calendar showing Russian short dates. The calendar drops down with its
// right edge under the picker's right edge, as far left as the screen allows: it is far wider than
// the picker, and every dialog's calendar opens the same way.
void setUpDatePicker(QDateEdit& picker);

} // namespace zelta
