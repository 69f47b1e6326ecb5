#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelta {

// Every distinct name of a protocol, kept once: a protocol holds few users, projects and tasks
// and many records, so a record refers to its names by number. Number 0 is the empty name.
class NamePool
{
public:
    NamePool();
    NamePool(const NamePool& other);
    NamePool& operator=(const NamePool& other);

    std::uint32_t intern(std::string_view name);
    // The same, trying the number hint first and leaving the result there: consecutive records
    // mostly repeat their names.
    std::uint32_t intern(std::string_view name, std::uint32_t& hint)
    {
        if (hint >= m_views.size() || m_views[hint] != name) {
            hint = intern(name);
        }
        return hint;
    }
    // False when the name is not in the pool, so no record can refer to it.
    bool find(std::string_view name, std::uint32_t& id) const;
    std::string_view name(std::uint32_t id) const { return m_views[id]; }
    size_t count() const { return m_views.size(); }
    void clear();

private:
    // A deque never moves its strings, so the views into them stay valid as the pool grows.
    std::deque<std::string> m_texts;
    std::vector<std::string_view> m_views;
    std::unordered_map<std::string_view, std::uint32_t> m_ids;
};

} // namespace zelta
