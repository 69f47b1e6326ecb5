#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelta {

// Numbers given to triples of numbers (the name numbers of a user, a project and a task), found in
// a step or two: the totals look one up for every record they count.
class KeyIndex
{
public:
    static constexpr std::uint32_t none = UINT32_MAX;
    // The largest range kept as a table of every triple.
    static constexpr std::uint32_t maxRange = 32;

    // Triples of numbers all below range (at most maxRange) are found in a table of every
    // triple, without a search: a protocol mostly has few names.
    explicit KeyIndex(std::uint32_t range = 0);

    // The number given to the triple, or none.
    std::uint32_t find(std::uint32_t a, std::uint32_t b, std::uint32_t c) const
    {
        if (a < m_range && b < m_range && c < m_range) {
            return m_table[(a * m_range + b) * m_range + c];
        }
        if (m_buckets.empty()) {
            return none;
        }
        for (size_t i = hash(a, b, c);; i = (i + 1) & m_mask) {
            const Bucket& bucket = m_buckets[i];
            if (bucket.value == none || (bucket.a == a && bucket.b == b && bucket.c == c)) {
                return bucket.value;
            }
        }
    }
    // The triple must not have a number yet.
    void insert(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t value);

private:
    struct Bucket
    {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::uint32_t c = 0;
        std::uint32_t value = none;
    };

    size_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) const
    {
        const std::uint64_t h =
            (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (c * 0x165667B19E3779F9ull);
        return static_cast<size_t>((h ^ (h >> 29)) & m_mask);
    }
    void place(const Bucket& bucket);

    std::uint32_t m_range;
    std::vector<std::uint32_t> m_table;
    std::vector<Bucket> m_buckets;
    size_t m_mask = 0;
    size_t m_count = 0;
};

} // namespace zelta
