#pragma once

#include "platform/Profile.h"

// The profile in the registry: HKEY_CURRENT_USER\Software\Zelta\<application>\<section> for the
// user, the values of HKEY_LOCAL_MACHINE\Software\Zelta for the machine.
//
// Values are stored the way QSettings stores them in its native format on Windows, so a program
// that keeps the profile through QSettings reads and writes the same keys: numbers as REG_DWORD;
// texts that are valid UTF-8 as REG_SZ, with a leading '@' doubled; any other bytes as the REG_SZ
// text "@ByteArray(...)" with one character per byte; a text holding a NUL as REG_BINARY.
class CRegistryProfile : public CProfile
{
public:
    explicit CRegistryProfile(const std::string& application = "Zelta");

    bool ReadString(const std::string& section, const std::string& name, std::string& value) const override;
    bool ReadNumber(const std::string& section, const std::string& name, std::int32_t& value) const override;
    bool WriteString(const std::string& section, const std::string& name, const std::string& value) override;
    bool WriteNumber(const std::string& section, const std::string& name, std::int32_t value) override;
    bool Flush() override;
    // Exactly 4 bytes of any registry type, as the program has always read "InstallType".
    bool ReadMachineNumber(const std::string& name, std::int32_t& value) const override;

    std::string Location() const;

private:
    std::wstring userKey;
    bool writeFailed = false;
};
