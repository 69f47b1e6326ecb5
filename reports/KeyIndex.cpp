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
    // At most half full, so a search meets an empty slot soon.
    if ((count + 1) * 2 > slots.size()) {
        std::vector<Slot> old(std::max<size_t>(16, slots.size() * 2));
        old.swap(slots);
        mask = slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.value != none) {
                Place(slot);
            }
        }
    }
    Place(Slot{a, b, c, value});
    ++count;
}

void CKeyIndex::Place(const Slot& slot)
{
    size_t i = Hash(slot.a, slot.b, slot.c);
    while (slots[i].value != none) {
        i = (i + 1) & mask;
    }
    slots[i] = slot;
}
