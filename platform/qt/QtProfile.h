#pragma once

#include "platform/Profile.h"
#include "platform/ProgramFile.h"
#include "platform/ShippedDefaults.h"

#include <memory>

class QSettings;

namespace zelta {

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
class QtProfile : public Profile
{
public:
    explicit QtProfile(const std::string& application = "Zelta",
                       const std::string& shippedDefaults = shippedDefaultsPath(runningProgramPath()));
    ~QtProfile() override;
    QtProfile(const QtProfile&) = delete;
    QtProfile& operator=(const QtProfile&) = delete;

    bool readString(const std::string& section, const std::string& name, std::string& value) const override;
    bool readNumber(const std::string& section, const std::string& name, std::int32_t& value) const override;
    bool writeString(const std::string& section, const std::string& name, const std::string& value) override;
    bool writeNumber(const std::string& section, const std::string& name, std::int32_t value) override;
    bool flush() override;
    bool readMachineNumber(const std::string& name, std::int32_t& value) const override;

    // Where the user part lives (a file path or a registry path), for messages and tests.
    std::string location() const;

private:
    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
    std::unique_ptr<QSettings> m_shipped; // null when the program's folder is unknown
};

} // namespace zelta
