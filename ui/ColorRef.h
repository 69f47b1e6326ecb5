#pragma once

#include <QColor>

// Colours are written as 0x00BBGGRR numbers throughout the program's drawing code.
inline QColor ColorRef(unsigned value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
