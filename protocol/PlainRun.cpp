#include "protocol/PlainRun.h"

#include <bit>
#include <cstring>

namespace zelta {

namespace {

// A line is taken only while this many bytes are left from its start, and a field only while
// this many are left from its own, so the word-wide reads below stay inside the text; the last
// lines of a text take the usual way.
constexpr std::ptrdiff_t lineReserve = 32;
constexpr std::ptrdiff_t fieldReserve = 16;

std::uint64_t load(const char* at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The bytes of a field up to and with its semicolon: the mask of the first count bytes of a
// word as memcpy loads it.
std::uint64_t leadingBytes(size_t count)
{
    if (count >= 8) {
        return ~std::uint64_t{0};
    }
    const std::uint64_t bits = (std::uint64_t{1} << (count * 8)) - 1;
    return std::endian::native == std::endian::little ? bits : ~(~std::uint64_t{0} >> (count * 8));
}

// Where a field's seen text is kept: by its bytes up to its semicolon, of the first eight.
size_t slotOf(const char* at)
{
    std::uint64_t word = load(at);
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        const std::uint64_t other = word ^ (ones * ';');
        // The lowest byte found is exact; a borrow can only mark bytes above it.
        const std::uint64_t semicolons = (other - ones) & ~other & (ones * 0x80);
        if (semicolons != 0) {
            word &= ((semicolons & (0 - semicolons)) >> 7) - 1;
        }
    }
    return static_cast<size_t>((word * 0x9E3779B97F4A7C15u) >> 59);
}

} // namespace

void PlainRun::reset()
{
    m_stamps.reset();
    m_lastNames = {};
    for (auto& place : m_seen) {
        for (Seen& known : place) {
            known.raw.clear();
        }
    }
}

inline bool PlainRun::matches(const Seen& seen, const char* at, const char* end)
{
    const size_t size = seen.raw.size();
    if (size == 0) {
        return false;
    }
    if (size <= 16) {
        return (load(at) & seen.masks[0]) == seen.words[0] && (load(at + 8) & seen.masks[1]) == seen.words[1];
    }
    return size <= static_cast<size_t>(end - at) && std::memcmp(at, seen.raw.data(), size) == 0;
}

void PlainRun::remember(Seen& seen, std::string_view raw, std::uint32_t id)
{
    seen.raw.assign(raw);
    seen.id = id;
    if (raw.size() <= 16) {
        char padded[16] = {};
        std::memcpy(padded, raw.data(), raw.size());
        seen.masks[0] = leadingBytes(raw.size());
        seen.masks[1] = raw.size() > 8 ? leadingBytes(raw.size() - 8) : 0;
        seen.words[0] = load(padded) & seen.masks[0];
        seen.words[1] = load(padded + 8) & seen.masks[1];
    }
}

// One name field from at, with its semicolon. Such a text, wherever it stands, splits and reads
// as the same name, and a rewrite writes that name back as the same text: an empty one; a plain
// one without line breaks, blanks around it or a quote; or a quoted one that holds a doubled
// quote or a semicolon and whose closing quote is followed by the semicolon.
inline bool PlainRun::readField(const char*& at, const char* end, int place, Field& field)
{
    if (end - at < fieldReserve) {
        return false;
    }
    if (*at == ';') {
        field.known = true;
        field.id = 0;
        ++at;
        return true;
    }
    Seen& known = m_seen[place][slotOf(at)];
    if (matches(known, at, end)) {
        field.known = true;
        field.id = known.id;
        at += known.raw.size();
        return true;
    }
    field.known = false;
    field.seen = &known;
    return scanField(at, end, place, field);
}

bool PlainRun::scanField(const char*& at, const char* end, int place, Field& field)
{
    const char* stop = at;
    if (*at != '"') {
        if (*at == ' ') {
            return false;
        }
        while (stop < end && *stop != ';') {
            if (static_cast<unsigned char>(*stop) < 0x20 || *stop == '"') {
                return false;
            }
            ++stop;
        }
        if (stop == end || stop[-1] == ' ') {
            return false;
        }
        field.name = std::string_view(at, static_cast<size_t>(stop - at));
    } else {
        bool doubled = false;
        bool separator = false;
        ++stop;
        for (;;) {
            while (stop < end && *stop != '"') {
                if (static_cast<unsigned char>(*stop) < 0x20) {
                    return false;
                }
                separator = separator || *stop == ';';
                ++stop;
            }
            if (end - stop < 2) {
                return false;
            }
            if (stop[1] == ';') {
                if (!doubled && !separator) {
                    return false;
                }
                break;
            }
            if (stop[1] != '"') {
                return false;
            }
            doubled = true;
            stop += 2;
        }
        field.name = std::string_view(at + 1, static_cast<size_t>(stop - at - 1));
        ++stop;
        if (doubled) {
            std::string& text = m_unquoted[place];
            text.clear();
            for (size_t i = 0; i < field.name.size(); ++i) {
                text += field.name[i];
                i += field.name[i] == '"' ? 1 : 0;
            }
            field.name = text;
        }
    }
    field.raw = std::string_view(at, static_cast<size_t>(stop + 1 - at));
    at = stop + 1;
    return true;
}

size_t PlainRun::take(std::string_view text, size_t position, NamePool& names,
                      std::vector<PackedRecord>& records)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* line = begin + position;
    Field fields[3];
    while (end - line >= lineReserve) {
        const char* at = line;
        std::int64_t time = 0;
        if (at[0] < '1' || at[0] > '3' || at[1] != ';' || at[14] != ';' || !m_stamps.read(at + 2, time)) {
            break;
        }
        at += 15;
        std::uint32_t ids[3];
        // A status mark repeats the names of the line before it: the same bytes up to the same
        // line end read as the same names.
        if (!m_lastNames.empty() && m_lastNames.size() <= static_cast<size_t>(end - at) &&
            std::memcmp(at, m_lastNames.data(), m_lastNames.size()) == 0) {
            at += m_lastNames.size();
            ids[0] = m_lastIds[0];
            ids[1] = m_lastIds[1];
            ids[2] = m_lastIds[2];
        } else {
            const char* const namesStart = at;
            if (!readField(at, end, 0, fields[0]) || !readField(at, end, 1, fields[1]) ||
                !readField(at, end, 2, fields[2])) {
                break;
            }
            m_lastNames = {};
            if (at != end) {
                if (end - at < 2 || at[0] != '\r' || at[1] != '\n') {
                    break;
                }
                at += 2;
                m_lastNames = std::string_view(namesStart, static_cast<size_t>(at - namesStart));
            }
            // The names are interned only now, once the line is known to be a record.
            for (int place = 0; place < 3; ++place) {
                Field& field = fields[place];
                if (!field.known) {
                    field.id = names.intern(field.name);
                    remember(*field.seen, field.raw, field.id);
                }
                ids[place] = m_lastIds[place] = field.id;
            }
        }
        records.push_back(PackedRecord{time, ids[0], ids[1], ids[2], static_cast<RecordKind>(line[0] - '0')});
        line = at;
    }
    return static_cast<size_t>(line - begin);
}

} // namespace zelta
