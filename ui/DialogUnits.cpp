#include "ui/DialogUnits.h"

#include <QFontMetrics>

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width is taken over the Latin letters, rounded to the nearest pixel.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth = qMax(1, (letters / 26 + 1) / 2);
    baseHeight = qMax(1, metrics.height());
}
