#include "tests/support/MemoryProfile.h"

#include "platform/ProfileNumber.h"

bool CMemoryProfile::ReadString(const std::string& section, const std::string& name, std::string& value) const
{
    const auto found = values.find({section, name});
    if (found == values.end()) {
        return false;
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        value = *text;
    } else {
        value = std::to_string(std::get<std::int32_t>(found->second));
    }
    return true;
}

bool CMemoryProfile::ReadNumber(const std::string& section, const std::string& name,
                                std::int32_t& value) const
{
    const auto found = values.find({section, name});
    if (found == values.end()) {
        return false;
    }
    if (const auto* number = std::get_if<std::int32_t>(&found->second)) {
        value = *number;
        return true;
    }
    return ParseProfileNumber(std::get<std::string>(found->second), value);
}

bool CMemoryProfile::WriteString(const std::string& section, const std::string& name,
                                 const std::string& value)
{
    ++writes;
    if (failWrites) {
        return false;
    }
    values[{section, name}] = value;
    return true;
}

bool CMemoryProfile::WriteNumber(const std::string& section, const std::string& name, std::int32_t value)
{
    ++writes;
    if (failWrites) {
        return false;
    }
    values[{section, name}] = value;
    return true;
}

bool CMemoryProfile::ReadMachineNumber(const std::string& name, std::int32_t& value) const
{
    const auto found = machine.find(name);
    return found != machine.end() && ParseProfileNumber(found->second, value);
}
