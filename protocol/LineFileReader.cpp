#include "protocol/LineFileReader.h"

#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "protocol/LineFormat.h"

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
//    too, unless the reader says the piece after it continues the line before it. Lists never
//    join; the protocol joins a piece that is no record of its own to a line that is not yet a
//    record, or to a record that stays one record of exactly five fields with it: so a name that
//    holds a line break, written that way by older versions, reads exactly as it always did.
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
    size_t lineStart = 0;
    size_t lineEnd = 0;
    bool open = false;
    size_t pieceStart = 0;
    while (pieceStart <= line.size()) {
        size_t pieceEnd = line.find_first_of("\r\n", pieceStart);
        if (pieceEnd == std::string_view::npos) {
            pieceEnd = line.size();
        }
        const std::string_view piece = trimLine(line.substr(pieceStart, pieceEnd - pieceStart));
        if (!piece.empty()) {
            if (!open) {
                lineStart = pieceStart;
                open = true;
            } else if (!continuesLine(trimLine(line.substr(lineStart, lineEnd - lineStart)), piece,
                                      trimLine(line.substr(lineStart, pieceEnd - lineStart)))) {
                deliver(line.substr(lineStart, lineEnd - lineStart));
                lineStart = pieceStart;
            }
            lineEnd = pieceEnd;
        }
        pieceStart = pieceEnd + 1;
    }
    if (open) {
        deliver(line.substr(lineStart, lineEnd - lineStart));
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

bool LineFileReader::continuesLine(std::string_view line, std::string_view piece,
                                   std::string_view joined) const
{
    (void)line;
    (void)piece;
    (void)joined;
    return false;
}
