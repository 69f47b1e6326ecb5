#pragma once

#include "platform/Profile.h"

#include <map>
#include <utility>
#include <variant>

namespace zelta {

// Test double of the profile. Numbers and texts are kept as written; reading a text as a number
// parses it the way a stored text is parsed by the real profile. Machine-wide values are set
// as the text an administrator would have stored.
class MemoryProfile : public Profile
{
public:
    using Value = std::variant<std::string, std::int32_t>;
    using Key = std::pair<std::string, std::string>;

    bool readString(const std::string& section, const std::string& name, std::string& value) const override;
    bool readNumber(const std::string& section, const std::string& name, std::int32_t& value) const override;
    bool writeString(const std::string& section, const std::string& name, const std::string& value) override;
    bool writeNumber(const std::string& section, const std::string& name, std::int32_t value) override;
    bool flush() override { return !failWrites; }
    bool readMachineNumber(const std::string& name, std::int32_t& value) const override;

    void setMachineValue(const std::string& name, const std::string& text) { machine[name] = text; }
    bool has(const std::string& section, const std::string& name) const
    {
        return values.count({section, name}) > 0;
    }

    std::map<Key, Value> values;
    std::map<std::string, std::string> machine;
    // Every write fails (a profile that cannot be written) and leaves the values untouched.
    bool failWrites = false;
    int writes = 0;
};

} // namespace zelta
