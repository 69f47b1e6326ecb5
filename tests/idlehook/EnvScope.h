#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Sets environment variables for one test and puts the old values back afterwards. Empty means
// unset, which keeps a test off the user's real display and bus.
class CEnvScope
{
public:
    CEnvScope() = default;
    ~CEnvScope()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            Apply(it->first, it->second.first, it->second.second);
        }
    }
    CEnvScope(const CEnvScope&) = delete;
    CEnvScope& operator=(const CEnvScope&) = delete;

    void Set(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        saved.push_back({name, {old != nullptr, old ? old : ""}});
        Apply(name, !value.empty(), value);
    }

private:
    static void Apply(const std::string& name, bool set, const std::string& value)
    {
        if (set) {
            ::setenv(name.c_str(), value.c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved;
};
