#include "platform/win/RegistryProfile.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

const wchar_t* const testKey = L"Software\\Zelta\\ZeltaRegistryTest";

struct RawValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

RawValue ReadRaw(HKEY root, const std::wstring& key, const wchar_t* name)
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

void WriteRaw(HKEY root, const std::wstring& key, const wchar_t* name, DWORD type, const void* data,
              DWORD size)
{
    HKEY handle = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    ::RegCloseKey(handle);
}

RawValue Text(const std::wstring& text)
{
    RawValue value;
    value.type = REG_SZ;
    value.data.resize((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}

class RegistryProfileTest : public testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, testKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, testKey); }

    CRegistryProfile profile{"ZeltaRegistryTest"};
};

// What is written comes back byte for byte, and lies where QSettings' native format puts it.
TEST_F(RegistryProfileTest, WritesTheKeysQSettingsWrites)
{
    const std::string cp1251("\xCF\xF0\xEE\xE5\xEA\xF2", 6);
    ASSERT_TRUE(profile.WriteString("Config", "UserName", "Оператор"));
    ASSERT_TRUE(profile.WriteString("Paths", "Proto", "C:\\Работа\\proto.zlg"));
    ASSERT_TRUE(profile.WriteString("MRU", "Proj0", cp1251));
    ASSERT_TRUE(profile.WriteString("MRU", "Task0", "@home"));
    ASSERT_TRUE(profile.WriteString("MRU", "Task1", ""));
    ASSERT_TRUE(profile.WriteNumber("Config", "StatusTimeout", -1));
    ASSERT_TRUE(profile.WriteNumber("Shortcut", "img0", 19));
    EXPECT_TRUE(profile.Flush());
    EXPECT_EQ(profile.Location(), "HKEY_CURRENT_USER\\Software\\Zelta\\ZeltaRegistryTest");

    const std::wstring key = testKey;
    const auto raw = [&](const wchar_t* section, const wchar_t* name) {
        return ReadRaw(HKEY_CURRENT_USER, key + L"\\" + section, name);
    };
    const auto same = [](const RawValue& a, const RawValue& b) {
        return a.type == b.type && a.data == b.data;
    };
    EXPECT_TRUE(same(raw(L"Config", L"UserName"), Text(L"Оператор")));
    EXPECT_TRUE(same(raw(L"MRU", L"Proj0"), Text(L"@ByteArray(\u00CF\u00F0\u00EE\u00E5\u00EA\u00F2)")));
    EXPECT_TRUE(same(raw(L"MRU", L"Task0"), Text(L"@@home")));
    EXPECT_TRUE(same(raw(L"MRU", L"Task1"), Text(L"")));
    const RawValue number = raw(L"Config", L"StatusTimeout");
    EXPECT_EQ(number.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(number.data, std::vector<BYTE>({0xFF, 0xFF, 0xFF, 0xFF}));

    std::string text;
    ASSERT_TRUE(profile.ReadString("Config", "UserName", text));
    EXPECT_EQ(text, "Оператор");
    ASSERT_TRUE(profile.ReadString("Paths", "Proto", text));
    EXPECT_EQ(text, "C:\\Работа\\proto.zlg");
    ASSERT_TRUE(profile.ReadString("MRU", "Proj0", text));
    EXPECT_EQ(text, cp1251);
    ASSERT_TRUE(profile.ReadString("MRU", "Task0", text));
    EXPECT_EQ(text, "@home");
    std::int32_t value = 0;
    ASSERT_TRUE(profile.ReadNumber("Config", "StatusTimeout", value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(profile.ReadNumber("Config", "Missing", value));
    EXPECT_FALSE(profile.ReadString("Missing", "UserName", text));
    EXPECT_EQ(text, "@home");
}

// Values stored by hand or by other tools: numbers as text or 64 bits, texts with a NUL.
TEST_F(RegistryProfileTest, ReadsValuesOfOtherKinds)
{
    const std::wstring config = std::wstring(testKey) + L"\\Config";
    const std::wstring five = L"45";
    WriteRaw(HKEY_CURRENT_USER, config, L"AsText", REG_SZ, five.c_str(), 6);
    const long long wide = 0xFFFFFFFFLL;
    WriteRaw(HKEY_CURRENT_USER, config, L"AsQword", REG_QWORD, &wide, 8);
    const long long tooWide = 0x100000000LL;
    WriteRaw(HKEY_CURRENT_USER, config, L"TooWide", REG_QWORD, &tooWide, 8);
    const wchar_t withNul[] = {L'a', L'\0', L'b'};
    WriteRaw(HKEY_CURRENT_USER, config, L"WithNul", REG_BINARY, withNul, sizeof(withNul));

    std::int32_t value = 0;
    ASSERT_TRUE(profile.ReadNumber("Config", "AsText", value));
    EXPECT_EQ(value, 45);
    ASSERT_TRUE(profile.ReadNumber("Config", "AsQword", value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(profile.ReadNumber("Config", "TooWide", value));
    std::string text;
    ASSERT_TRUE(profile.ReadString("Config", "WithNul", text));
    EXPECT_EQ(text, std::string("a\0b", 3));
    ASSERT_TRUE(profile.WriteString("Config", "Written", std::string("a\0b", 3)));
    EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, config, L"Written").type, static_cast<DWORD>(REG_BINARY));
    ASSERT_TRUE(profile.ReadString("Config", "Written", text));
    EXPECT_EQ(text, std::string("a\0b", 3));
}

// The machine-wide value is read from HKEY_LOCAL_MACHINE\Software\Zelta: exactly 4 bytes of any type.
TEST_F(RegistryProfileTest, MachineValueIsFourBytes)
{
    const wchar_t* machineKey = L"Software\\Zelta";
    const DWORD two = 2;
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
        WriteRaw(HKEY_LOCAL_MACHINE, machineKey, L"InstallType", c.type, c.data, c.size);
        std::int32_t value = 0;
        EXPECT_EQ(profile.ReadMachineNumber("InstallType", value), c.read);
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
    }
    HKEY handle = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, machineKey, 0, KEY_SET_VALUE, &handle), ERROR_SUCCESS);
    ::RegDeleteValueW(handle, L"InstallType");
    ::RegCloseKey(handle);
    std::int32_t value = 0;
    EXPECT_FALSE(profile.ReadMachineNumber("InstallType", value));
}

} // namespace
