#include "reports/KeyIndex.h"

#include <algorithm>

CKeyIndex::CKeyIndex(std::uint32_t range)
    : range(std::min(range, maxRange)),
      table(static_cast<size_t>(this->range) * this->range * this->range, none)
{
}

void CKeyIndex::Insert(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t value)
{
    if (a < range && b < range && c < range) {
        table[(a * range + b) * range + c] = value;
        return;
    }
    // At most half full, so a search meets an empty bucket soon.
    if ((count + 1) * 2 > buckets.size()) {
        std::vector<Bucket> old(std::max<size_t>(16, buckets.size() * 2));
        old.swap(buckets);
        mask = buckets.size() - 1;
        for (const Bucket& bucket : old) {
            if (bucket.value != none) {
                Place(bucket);
            }
        }
    }
    Place(Bucket{a, b, c, value});
    ++count;
}

void CKeyIndex::Place(const Bucket& bucket)
{
    size_t i = Hash(bucket.a, bucket.b, bucket.c);
    while (buckets[i].value != none) {
        i = (i + 1) & mask;
    }
    buckets[i] = bucket;
}
