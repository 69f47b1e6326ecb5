#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace zelta {

// Sets environment variables for one test and puts the old values back afterwards. Empty means
// unset, which keeps a test off the user's real display and bus.
class EnvScope
{
public:
    EnvScope() = default;
    ~EnvScope()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            apply(it->first, it->second.first, it->second.second);
        }
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

    void set(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        m_saved.push_back({name, {old != nullptr, old ? old : ""}});
        apply(name, !value.empty(), value);
    }

private:
    static void apply(const std::string& name, bool set, const std::string& value)
    {
        if (set) {
            ::setenv(name.c_str(), value.c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};

} // namespace zelta
