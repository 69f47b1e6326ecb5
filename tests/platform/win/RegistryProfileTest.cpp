/*
 * Checks the registry-backed profile from both sides: raw Win32 reads look at what the profile
 * wrote, and the profile reads what raw writes stored. An error made alike in the profile's
 * writing and reading therefore still shows. The per-user tests work below one key, which the
 * fixture deletes before and after each test. The machine tests write InstallType under
 * HKEY_LOCAL_MACHINE, which needs a process allowed to write there, and remove the value
 * themselves.
 */
#include "platform/win/RegistryProfile.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace zelta {

namespace {

// Must name the key that the profile called ZeltaRegistryTest uses under HKEY_CURRENT_USER. If the
// two differ, the raw checks look in the wrong place and the fixture's cleanup misses the values.
const wchar_t* const testKey = L"Software\\Zelta\\ZeltaRegistryTest";

struct RawValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

RawValue readRaw(HKEY root, const std::wstring& key, const wchar_t* name)
{
    RawValue value;
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
        return value;
    }
    DWORD size = 0;
    ::RegQueryValueExW(handle, name, nullptr, &value.type, nullptr, &size);
    value.data.resize(size);
    ::RegQueryValueExW(handle, name, nullptr, &value.type, value.data.data(), &size);
    ::RegCloseKey(handle);
    return value;
}

// The size counts bytes, with the terminating NUL for texts. A failed ASSERT returns from this
// helper alone; the calling test runs on with the failure recorded.
void writeRaw(HKEY root, const std::wstring& key, const wchar_t* name, DWORD type, const void* data,
              DWORD size)
{
    HKEY handle = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    ::RegCloseKey(handle);
}

RawValue text(const std::wstring& text)
{
    RawValue value;
    value.type = REG_SZ;
    // REG_SZ data includes its terminating NUL: with the 2-byte wchar_t of Windows, @@home takes
    // (6 + 1) * 2 = 14 bytes and an empty text takes 2.
    value.data.resize((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}

class RegistryProfileTest : public testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, testKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, testKey); }

    RegistryProfile m_profile{"ZeltaRegistryTest", ""};
};

// What is written comes back byte for byte, and lies where QSettings' native format puts it.
TEST_F(RegistryProfileTest, WritesTheKeysQSettingsWrites)
{
    // These bytes are not valid UTF-8: 0xCF opens a two-byte sequence, but 0xF0 is no continuation
    // byte. So they cannot be stored as ordinary text.
    const std::string cp1251("\xCF\xF0\xEE\xE5\xEA\xF2", 6);
    ASSERT_TRUE(m_profile.writeString("Config", "UserName", "Оператор"));
    ASSERT_TRUE(m_profile.writeString("Paths", "Proto", "C:\\Работа\\proto.zlg"));
    ASSERT_TRUE(m_profile.writeString("MRU", "Proj0", cp1251));
    ASSERT_TRUE(m_profile.writeString("MRU", "Task0", "@home"));
    ASSERT_TRUE(m_profile.writeString("MRU", "Task1", ""));
    ASSERT_TRUE(m_profile.writeNumber("Config", "StatusTimeout", -1));
    ASSERT_TRUE(m_profile.writeNumber("Shortcut", "img0", 19));
    EXPECT_TRUE(m_profile.flush());
    EXPECT_EQ(m_profile.location(), "HKEY_CURRENT_USER\\Software\\Zelta\\ZeltaRegistryTest");

    const std::wstring key = testKey;
    const auto raw = [&](const wchar_t* section, const wchar_t* name) {
        return readRaw(HKEY_CURRENT_USER, key + L"\\" + section, name);
    };
    const auto same = [](const RawValue& a, const RawValue& b) {
        return a.type == b.type && a.data == b.data;
    };
    EXPECT_TRUE(same(raw(L"Config", L"UserName"), text(L"Оператор")));
    // Bytes that are not UTF-8 go into @ByteArray(...), each as the character of the same number:
    // 0xCF becomes U+00CF.
    EXPECT_TRUE(same(raw(L"MRU", L"Proj0"), text(L"@ByteArray(\u00CF\u00F0\u00EE\u00E5\u00EA\u00F2)")));
    // A leading @ is doubled, which keeps such a text apart from the @ByteArray form; reading
    // takes one off again.
    EXPECT_TRUE(same(raw(L"MRU", L"Task0"), text(L"@@home")));
    EXPECT_TRUE(same(raw(L"MRU", L"Task1"), text(L"")));
    const RawValue number = raw(L"Config", L"StatusTimeout");
    EXPECT_EQ(number.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(number.data, std::vector<BYTE>({0xFF, 0xFF, 0xFF, 0xFF}));

    // From here on this name hides the text() helper, so the raw comparisons have to stand above.
    std::string text;
    ASSERT_TRUE(m_profile.readString("Config", "UserName", text));
    EXPECT_EQ(text, "Оператор");
    ASSERT_TRUE(m_profile.readString("Paths", "Proto", text));
    EXPECT_EQ(text, "C:\\Работа\\proto.zlg");
    ASSERT_TRUE(m_profile.readString("MRU", "Proj0", text));
    EXPECT_EQ(text, cp1251);
    ASSERT_TRUE(m_profile.readString("MRU", "Task0", text));
    EXPECT_EQ(text, "@home");
    std::int32_t value = 0;
    ASSERT_TRUE(m_profile.readNumber("Config", "StatusTimeout", value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(m_profile.readNumber("Config", "Missing", value));
    EXPECT_FALSE(m_profile.readString("Missing", "UserName", text));
    // The failed read left the output alone: it still holds the value of Task0.
    EXPECT_EQ(text, "@home");
}

// Values stored by hand or by other tools: numbers as text or 64 bits, texts with a NUL.
TEST_F(RegistryProfileTest, ReadsValuesOfOtherKinds)
{
    const std::wstring config = std::wstring(testKey) + L"\\Config";
    const std::wstring five = L"45";
    writeRaw(HKEY_CURRENT_USER, config, L"AsText", REG_SZ, five.c_str(), 6);
    // A 64-bit value is accepted when it fits into 32 bits, and those bits are then taken as
    // signed: 0xFFFFFFFF reads as -1. One more, 0x100000000, needs a 33rd bit and is refused.
    const long long wide = 0xFFFFFFFFLL;
    writeRaw(HKEY_CURRENT_USER, config, L"AsQword", REG_QWORD, &wide, 8);
    const long long tooWide = 0x100000000LL;
    writeRaw(HKEY_CURRENT_USER, config, L"TooWide", REG_QWORD, &tooWide, 8);
    const wchar_t withNul[] = {L'a', L'\0', L'b'};
    writeRaw(HKEY_CURRENT_USER, config, L"WithNul", REG_BINARY, withNul, sizeof(withNul));

    std::int32_t value = 0;
    ASSERT_TRUE(m_profile.readNumber("Config", "AsText", value));
    EXPECT_EQ(value, 45);
    ASSERT_TRUE(m_profile.readNumber("Config", "AsQword", value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(m_profile.readNumber("Config", "TooWide", value));
    std::string text;
    ASSERT_TRUE(m_profile.readString("Config", "WithNul", text));
    EXPECT_EQ(text, std::string("a\0b", 3));
    // The explicit length 3 is needed, as a string built from the bare literal would end at the
    // NUL. Such a text is stored as REG_BINARY rather than REG_SZ.
    ASSERT_TRUE(m_profile.writeString("Config", "Written", std::string("a\0b", 3)));
    EXPECT_EQ(readRaw(HKEY_CURRENT_USER, config, L"Written").type, static_cast<DWORD>(REG_BINARY));
    ASSERT_TRUE(m_profile.readString("Config", "Written", text));
    EXPECT_EQ(text, std::string("a\0b", 3));
}

// The machine-wide value is read from HKEY_LOCAL_MACHINE\Software\Zelta: exactly 4 bytes of any type.
TEST_F(RegistryProfileTest, MachineValueIsFourBytes)
{
    const wchar_t* machineKey = L"Software\\Zelta";
    const DWORD two = 2;
    // Holds 2 like the first case, so the refusal comes from its 8 bytes and not from the number.
    const long long eight = 2;
    const DWORD four = 4;
    struct Case
    {
        DWORD type;
        const void* data;
        DWORD size;
        bool read;
        std::int32_t value;
    };
    const Case cases[] = {
        {REG_DWORD, &two, 4, true, 2},
        {REG_BINARY, &four, 4, true, 4},
        {REG_QWORD, &eight, 8, false, 0},
    };
    for (const Case& c : cases) {
        writeRaw(HKEY_LOCAL_MACHINE, machineKey, L"InstallType", c.type, c.data, c.size);
        std::int32_t value = 0;
        EXPECT_EQ(m_profile.readMachineNumber("InstallType", value), c.read);
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
    }
    // The fixture clears only the current user's key. InstallType left here would outlive the test
    // and win over the shipped defaults in the next one.
    HKEY handle = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, machineKey, 0, KEY_SET_VALUE, &handle), ERROR_SUCCESS);
    ::RegDeleteValueW(handle, L"InstallType");
    ::RegCloseKey(handle);
    std::int32_t value = 0;
    EXPECT_FALSE(m_profile.readMachineNumber("InstallType", value));
}

// Without a machine value the defaults beside the program decide; a machine value wins over them.
TEST_F(RegistryProfileTest, ShippedDefaultsStandInForAnAbsentMachineValue)
{
    const std::filesystem::path shipped = std::filesystem::temp_directory_path() / "ZeltaShippedTest.conf";
    std::ofstream(shipped) << "; comment\r\n[General]\r\nInstallType=2\r\n";
    const RegistryProfile profile("ZeltaRegistryTest", shipped.string());
    std::int32_t value = 0;
    EXPECT_TRUE(profile.readMachineNumber("InstallType", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(profile.readMachineNumber("NoSuchValue", value));

    const DWORD three = 3;
    // The same profile object has to see a value written after its earlier read, so the first
    // answer must not be kept.
    writeRaw(HKEY_LOCAL_MACHINE, L"Software\\Zelta", L"InstallType", REG_DWORD, &three, 4);
    EXPECT_TRUE(profile.readMachineNumber("InstallType", value));
    EXPECT_EQ(value, 3);
    HKEY handle = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Zelta", 0, KEY_SET_VALUE, &handle),
              ERROR_SUCCESS);
    ::RegDeleteValueW(handle, L"InstallType");
    ::RegCloseKey(handle);
    std::filesystem::remove(shipped);
}

} // namespace

} // namespace zelta
