#include "protocol/LineFileReader.h"

#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "protocol/LineFormat.h"

#include <cstring>

bool CLineFileReader::ReadFile(const std::string& path)
{
    CLargeBuffer content;
    if (!ReadWholeFile(path, content)) {
        return false;
    }
    ReadText(std::string_view(content.Data(), content.Size()));
    return true;
}

void CLineFileReader::ReadText(std::string_view text)
{
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        text = text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
    }
    OnBeginText(text);
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find("\r\n", position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = TrimLine(text.substr(position, end - position));
        if (!line.empty()) {
            OnLine(line);
        }
        position = end + 2;
    }
}
