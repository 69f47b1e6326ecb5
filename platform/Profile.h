#pragma once

#include <cstdint>
#include <string>

// The per-user profile of the program: texts and 32-bit numbers by section and value name, plus
// the machine-wide numbers an administrator sets. Texts are 8-bit bytes kept exactly.
class CProfile
{
public:
    virtual ~CProfile() = default;

    // False when the value is missing; value is then left as it was.
    virtual bool ReadString(const std::string& section, const std::string& name,
                            std::string& value) const = 0;
    // False when the value is missing or is not a whole number that fits 32 bits.
    virtual bool ReadNumber(const std::string& section, const std::string& name,
                            std::int32_t& value) const = 0;
    virtual bool WriteString(const std::string& section, const std::string& name,
                             const std::string& value) = 0;
    virtual bool WriteNumber(const std::string& section, const std::string& name, std::int32_t value) = 0;
    // Makes the writes so far durable; false when any of them could not be stored.
    virtual bool Flush() = 0;

    // Machine-wide value, only ever read. False as for ReadNumber.
    virtual bool ReadMachineNumber(const std::string& name, std::int32_t& value) const = 0;
};
