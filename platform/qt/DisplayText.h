#pragma once

#include <QString>

#include <string>

namespace zelta {

// The one place where stored 8-bit texts meet the screen. Bytes that form valid UTF-8 are shown as
// UTF-8; anything else comes from an older installation and is read as Windows-1251.
QString displayText(const std::string& bytes);
// As displayText, with CR LF line breaks turned into the widgets' single line feed.
QString displayMultiLine(const std::string& bytes);
// Text the user typed, as it is stored: UTF-8.
std::string storedText(const QString& text);
// At most maxUnits UTF-16 units, cut at a character boundary (never inside a surrogate pair or
// between a letter and its combining marks).
QString cutText(const QString& text, int maxUnits);

QString fromWindows1251(const std::string& bytes);

} // namespace zelta
