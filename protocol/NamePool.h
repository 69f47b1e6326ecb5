#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Every distinct name of a protocol, kept once: a protocol holds few users, projects and tasks
// and many records, so a record refers to its names by number. Number 0 is the empty name.
class CNamePool
{
public:
    CNamePool();
    CNamePool(const CNamePool& other);
    CNamePool& operator=(const CNamePool& other);

    std::uint32_t Intern(std::string_view name);
    // The same, trying the number hint first and leaving the result there: consecutive records
    // mostly repeat their names.
    std::uint32_t Intern(std::string_view name, std::uint32_t& hint)
    {
        if (hint >= views.size() || views[hint] != name) {
            hint = Intern(name);
        }
        return hint;
    }
    // False when the name is not in the pool, so no record can refer to it.
    bool Find(std::string_view name, std::uint32_t& id) const;
    std::string_view Name(std::uint32_t id) const { return views[id]; }
    size_t Count() const { return views.size(); }
    void Clear();

private:
    // A deque never moves its strings, so the views into them stay valid as the pool grows.
    std::deque<std::string> texts;
    std::vector<std::string_view> views;
    std::unordered_map<std::string_view, std::uint32_t> ids;
};
