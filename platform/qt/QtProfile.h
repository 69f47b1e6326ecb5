#pragma once

#include "platform/Profile.h"
#include "platform/ProgramFile.h"
#include "platform/ShippedDefaults.h"

#include <memory>

class QSettings;

// The profile over QSettings: organisation "Zelta", one group per section. On Windows the user
// part is HKEY_CURRENT_USER\Software\Zelta\<application> and the machine part
// HKEY_LOCAL_MACHINE\Software\Zelta; on Linux they are the INI files
// $XDG_CONFIG_HOME/Zelta/<application>.conf and Zelta.conf in the system configuration folder
// ($XDG_CONFIG_DIRS, /etc/xdg).
//
// The machine part falls back to the defaults that come with the program (ShippedDefaults.h): a
// value the administrator set wins, whatever it is, and the shipped one counts only when the
// system files do not name the value at all.
//
// Texts that are valid UTF-8 are stored as plain strings, so the file stays readable; any other
// bytes are stored as a byte array (@ByteArray(...) in an INI file), so every text comes back
// exactly as written.
class CQtProfile : public CProfile
{
public:
    explicit CQtProfile(const std::string& application = "Zelta",
                        const std::string& shippedDefaults = ShippedDefaultsPath(RunningProgramPath()));
    ~CQtProfile() override;
    CQtProfile(const CQtProfile&) = delete;
    CQtProfile& operator=(const CQtProfile&) = delete;

    bool ReadString(const std::string& section, const std::string& name, std::string& value) const override;
    bool ReadNumber(const std::string& section, const std::string& name, std::int32_t& value) const override;
    bool WriteString(const std::string& section, const std::string& name, const std::string& value) override;
    bool WriteNumber(const std::string& section, const std::string& name, std::int32_t value) override;
    bool Flush() override;
    bool ReadMachineNumber(const std::string& name, std::int32_t& value) const override;

    // Where the user part lives (a file path or a registry path), for messages and tests.
    std::string Location() const;

private:
    std::unique_ptr<QSettings> user;
    std::unique_ptr<QSettings> machine;
    std::unique_ptr<QSettings> shipped; // null when the program's folder is unknown
};
