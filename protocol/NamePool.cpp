/*
 * Gives each distinct name a number, its index in m_views; m_texts owns the text and m_ids leads
 * from the text back to the number. Numbers hold until clear.
 */
#include "protocol/NamePool.h"

namespace zelta {

NamePool::NamePool()
{
    clear();
}

NamePool::NamePool(const NamePool& other) : NamePool()
{
    *this = other;
}

NamePool& NamePool::operator=(const NamePool& other)
{
    if (this == &other) {
        return *this;
    }
    // The views must point into this pool's own texts, so the names are interned afresh, in
    // their order, which keeps their numbers.
    clear();
    for (size_t id = 1; id < other.m_views.size(); ++id) {
        intern(other.m_views[id]);
    }
    return *this;
}

std::uint32_t NamePool::intern(std::string_view name)
{
    if (name.empty()) {
        return 0;
    }
    if (const auto found = m_ids.find(name); found != m_ids.end()) {
        return found->second;
    }
    // Both the list and the map must view this copy: the caller's bytes may be gone after the
    // call.
    const std::string_view kept = m_texts.emplace_back(name);
    const auto id = static_cast<std::uint32_t>(m_views.size());
    m_views.push_back(kept);
    m_ids.emplace(kept, id);
    return id;
}

bool NamePool::find(std::string_view name, std::uint32_t& id) const
{
    if (name.empty()) {
        id = 0;
        return true;
    }
    const auto found = m_ids.find(name);
    if (found == m_ids.end()) {
        return false;
    }
    id = found->second;
    return true;
}

void NamePool::clear()
{
    m_texts.clear();
    m_ids.clear();
    // Entry 0 stays the empty name, so the next new name gets number 1.
    m_views.assign(1, std::string_view());
}

} // namespace zelta
