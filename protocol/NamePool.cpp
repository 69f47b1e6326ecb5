#include "protocol/NamePool.h"

CNamePool::CNamePool()
{
    Clear();
}

CNamePool::CNamePool(const CNamePool& other) : CNamePool()
{
    *this = other;
}

CNamePool& CNamePool::operator=(const CNamePool& other)
{
    if (this == &other) {
        return *this;
    }
    // The views must point into this pool's own texts, so the names are interned afresh, in
    // their order, which keeps their numbers.
    Clear();
    for (size_t id = 1; id < other.views.size(); ++id) {
        Intern(other.views[id]);
    }
    return *this;
}

std::uint32_t CNamePool::Intern(std::string_view name)
{
    if (name.empty()) {
        return 0;
    }
    if (const auto found = ids.find(name); found != ids.end()) {
        return found->second;
    }
    const std::string_view kept = texts.emplace_back(name);
    const auto id = static_cast<std::uint32_t>(views.size());
    views.push_back(kept);
    ids.emplace(kept, id);
    return id;
}

bool CNamePool::Find(std::string_view name, std::uint32_t& id) const
{
    if (name.empty()) {
        id = 0;
        return true;
    }
    const auto found = ids.find(name);
    if (found == ids.end()) {
        return false;
    }
    id = found->second;
    return true;
}

void CNamePool::Clear()
{
    texts.clear();
    ids.clear();
    views.assign(1, std::string_view());
}
