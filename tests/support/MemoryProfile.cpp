/*
 * Keeps profile values in memory under their section and name, each as a text or a 32-bit number.
 * Either kind can be read as the other where it converts, and a missing entry gives false and
 * leaves the caller's value alone. Machine-wide numbers come from a separate map of texts.
 */
#include "tests/support/MemoryProfile.h"

#include "platform/ProfileNumber.h"

namespace zelta {

bool MemoryProfile::readString(const std::string& section, const std::string& name, std::string& value) const
{
    const auto found = values.find({section, name});
    if (found == values.end()) {
        return false;
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        value = *text;
    } else {
        // A stored number 30 reads as the text "30".
        value = std::to_string(std::get<std::int32_t>(found->second));
    }
    return true;
}

bool MemoryProfile::readNumber(const std::string& section, const std::string& name, std::int32_t& value) const
{
    const auto found = values.find({section, name});
    if (found == values.end()) {
        return false;
    }
    if (const auto* number = std::get_if<std::int32_t>(&found->second)) {
        value = *number;
        return true;
    }
    return parseProfileNumber(std::get<std::string>(found->second), value);
}

bool MemoryProfile::writeString(const std::string& section, const std::string& name, const std::string& value)
{
    // Counted before the failure check, so refused writes count too.
    ++writes;
    if (failWrites) {
        return false;
    }
    values[{section, name}] = value;
    return true;
}

bool MemoryProfile::writeNumber(const std::string& section, const std::string& name, std::int32_t value)
{
    ++writes;
    if (failWrites) {
        return false;
    }
    values[{section, name}] = value;
    return true;
}

bool MemoryProfile::readMachineNumber(const std::string& name, std::int32_t& value) const
{
    const auto found = machine.find(name);
    // The lookup is tested first, as end() must not be dereferenced.
    return found != machine.end() && parseProfileNumber(found->second, value);
}

} // namespace zelta
