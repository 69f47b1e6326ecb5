#include "protocol/LineFileReader.h"

#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "protocol/LineFormat.h"

#include <algorithm>

namespace zelta {

bool LineFileReader::readFile(const std::string& path)
{
    LargeBuffer content;
    if (!readWholeFile(path, content)) {
        return false;
    }
    readText(std::string_view(content.data(), content.size()));
    return true;
}

// The line rule of every file this program reads:
// 1. CR LF ends a line, always. So a text cut after any CR LF reads as the two halves read apart.
// 2. Inside a CR LF line, a bare LF or CR (files edited or converted on other systems) ends a line
//    too, unless the reader says the line runs on over it. Lists never join; the protocol joins
//    pieces only into a record that its rewrite gives back byte for byte, and never a piece that
//    starts like a record of its own: so a name that holds a line break, written that way by
//    older versions, reads as it always did, and any other text reads as it would with CR LF.
// 3. Blanks, TABs, CRs and LFs around a line are trimmed; a line left empty is no line.
// 4. A NUL byte spoils only the line that holds it (onSpoiledLine); the lines after it read as
//    usual.
void LineFileReader::readText(std::string_view text)
{
    onBeginText(text);
    size_t position = 0;
    while (position < text.size()) {
        position = takeLines(text, position);
        if (position >= text.size()) {
            break;
        }
        size_t end = text.find("\r\n", position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(position, end - position);
        if (!takeWholeLine(line)) {
            readLine(line);
        }
        position = end + 2;
    }
}

void LineFileReader::readLine(std::string_view line)
{
    constexpr std::string_view breaksOrNul("\r\n\0", 3);
    if (line.find_first_of(breaksOrNul) == std::string_view::npos) {
        deliver(line);
        return;
    }
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        if (!trimLine(line.substr(start, end - start)).empty()) {
            end = std::max(end, start + joinedLength(line.substr(start)));
            deliver(line.substr(start, end - start));
        }
        start = end + 1;
    }
}

void LineFileReader::deliver(std::string_view line)
{
    line = trimLine(line);
    if (line.empty()) {
        return;
    }
    if (line.find('\0') != std::string_view::npos) {
        onSpoiledLine(line);
    } else {
        onLine(line);
    }
}

void LineFileReader::onSpoiledLine(std::string_view line)
{
    line = trimLine(line.substr(0, line.find('\0')));
    if (!line.empty()) {
        onLine(line);
    }
}

size_t LineFileReader::joinedLength(std::string_view text) const
{
    (void)text;
    return 0;
}

} // namespace zelta
