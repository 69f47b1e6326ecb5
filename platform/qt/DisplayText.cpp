/*
 * Converts between stored bytes and Qt text. Reading tries UTF-8 first and falls back to
 * Windows-1251, which has a character for each byte, so decoding never fails; storing always gives
 * UTF-8, so a text read through the fallback changes its bytes once it is stored again.
 */
#include "platform/qt/DisplayText.h"

#include "platform/Utf8.h"

#include <QTextBoundaryFinder>

namespace zelta {

namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are А..я in order. 0x98 has no character; it
// maps to U+0098 as the system conversion does.
const char16_t cp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

QString fromWindows1251(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            text.append(QChar(b));
        } else if (b < 0xC0) {
            // 0x88 takes entry 8, U+20AC, the euro sign.
            text.append(QChar(cp1251High[b - 0x80]));
        } else {
            // 0xE0 gives 0x0410 + 0x20 = U+0430, the small а.
            text.append(QChar(static_cast<char16_t>(0x0410 + (b - 0xC0))));
        }
    }
    return text;
}

QString displayText(const std::string& bytes)
{
    // UTF-8 has to be tried first, since the fallback would accept any bytes.
    if (isValidUtf8(bytes)) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    return fromWindows1251(bytes);
}

QString displayMultiLine(const std::string& bytes)
{
    QString text = displayText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string storedText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QString cutText(const QString& text, int maxUnits)
{
    if (maxUnits <= 0) {
        return {};
    }
    if (text.size() <= maxUnits) {
        return text;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(maxUnits);
    // For a letter followed by a surrogate pair and a limit of 2, position 2 lies inside the pair,
    // so the cut moves back to 1.
    if (!finder.isAtBoundary()) {
        finder.toPreviousBoundary();
    }
    return text.left(finder.position() < 0 ? 0 : finder.position());
}

} // namespace zelta
