#pragma once

#include "platform/Profile.h"
#include "platform/ProgramFile.h"
#include "platform/ShippedDefaults.h"

namespace zelta {

// The profile in the registry: HKEY_CURRENT_USER\Software\Zelta\<application>\<section> for the
// user, the values of HKEY_LOCAL_MACHINE\Software\Zelta for the machine, falling back to the
// [General] group of the defaults that come with the program (ShippedDefaults.h).
//
// Values are stored the way QSettings stores them in its native format on Windows, so a program
// that keeps the profile through QSettings reads and writes the same keys: numbers as REG_DWORD;
// texts that are valid UTF-8 as REG_SZ, with a leading '@' doubled; any other bytes as the REG_SZ
// text "@ByteArray(...)" with one character per byte; a text holding a NUL as REG_BINARY.
class RegistryProfile : public Profile
{
public:
    explicit RegistryProfile(const std::string& application = "Zelta",
                             const std::string& shippedDefaults = shippedDefaultsPath(runningProgramPath()));

    bool readString(const std::string& section, const std::string& name, std::string& value) const override;
    bool readNumber(const std::string& section, const std::string& name, std::int32_t& value) const override;
    bool writeString(const std::string& section, const std::string& name, const std::string& value) override;
    bool writeNumber(const std::string& section, const std::string& name, std::int32_t value) override;
    bool flush() override;
    // Exactly 4 bytes of any registry type, as the program has always read "InstallType"; else
    // the number in the shipped defaults.
    bool readMachineNumber(const std::string& name, std::int32_t& value) const override;

    std::string location() const;

private:
    std::wstring m_userKey;
    std::wstring m_shippedDefaults;
    bool m_writeFailed = false;
};

} // namespace zelta
