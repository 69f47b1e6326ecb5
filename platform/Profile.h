#pragma once

#include <cstdint>
#include <string>

namespace zelta {

// The per-user profile of the program: texts and 32-bit numbers by section and value name, plus
// the machine-wide numbers an administrator sets. Texts are 8-bit bytes kept exactly.
class Profile
{
public:
    virtual ~Profile() = default;

    // False when the value is missing; value is then left as it was.
    virtual bool readString(const std::string& section, const std::string& name,
                            std::string& value) const = 0;
    // False when the value is missing or is not a whole number that fits 32 bits.
    virtual bool readNumber(const std::string& section, const std::string& name,
                            std::int32_t& value) const = 0;
    virtual bool writeString(const std::string& section, const std::string& name,
                             const std::string& value) = 0;
    virtual bool writeNumber(const std::string& section, const std::string& name, std::int32_t value) = 0;
    // Makes the writes so far durable; false when any of them could not be stored.
    virtual bool flush() = 0;

    // Machine-wide value, only ever read. False as for readNumber.
    virtual bool readMachineNumber(const std::string& name, std::int32_t& value) const = 0;
};

} // namespace zelta
