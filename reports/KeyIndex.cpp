/*
 * Keeps triples whose three parts lie below the capped range in a direct table, and the rest in
 * hash buckets with linear probing. insert and find choose between the two by the same test, so a
 * number is sought where it was put.
 */
#include "reports/KeyIndex.h"

#include <algorithm>

namespace zelta {

KeyIndex::KeyIndex(std::uint32_t range)
    : m_range(std::min(range, maxRange)),
      m_table(static_cast<size_t>(this->m_range) * this->m_range * this->m_range, none)
{
}

void KeyIndex::insert(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t value)
{
    if (a < m_range && b < m_range && c < m_range) {
        // With a range of 10, the triple (1, 2, 3) lands at (1 * 10 + 2) * 10 + 3 = 123.
        m_table[(a * m_range + b) * m_range + c] = value;
        return;
    }
    // At most half full, so a search meets an empty bucket soon.
    if ((m_count + 1) * 2 > m_buckets.size()) {
        std::vector<Bucket> old(std::max<size_t>(16, m_buckets.size() * 2));
        old.swap(m_buckets);
        // Works as a modulo because the size is a power of two: 16, 32, 64. Each doubling changes
        // the mask, so the old buckets are placed anew.
        m_mask = m_buckets.size() - 1;
        for (const Bucket& bucket : old) {
            if (bucket.value != none) {
                place(bucket);
            }
        }
    }
    place(Bucket{a, b, c, value});
    ++m_count;
}

void KeyIndex::place(const Bucket& bucket)
{
    size_t i = hash(bucket.a, bucket.b, bucket.c);
    while (m_buckets[i].value != none) {
        i = (i + 1) & m_mask;
    }
    m_buckets[i] = bucket;
}

} // namespace zelta
