#pragma once

#include "platform/ListControl.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// The logic never looks inside an icon; the tests only need distinct addresses.
struct CIconBitmap
{
    int index = 0;
    bool colour = false;
};

// The application around the settings: busy counter, scripted boxes and dialogs, an in-memory
// profile and a temporary program folder.
class CTestSettingsHost : public CSessionHost, public CSettingsHost
{
public:
    int& BusyCount() override { return busy; }
    void RestartStatusTimer() override {}
    CPrompter& Prompter() override { return prompts; }
    CProfile& Profile() override { return *profileStore; }
    CSettingsDialogRunner& SettingsDialogs() override { return dialogs; }
    const CIconBitmap* GetIconBitmap(int index, bool colour) const override
    {
        return index >= 0 && index < 20 ? &icons[colour ? 1 : 0][index] : nullptr;
    }

    int busy = 0;
    CScriptedPrompter prompts;
    CMemoryProfile memoryProfile;
    CProfile* profileStore = &memoryProfile;
    CScriptedDialogRunner dialogs;
    CIconBitmap icons[2][20];
};

class CFakeListControl : public CListControl
{
public:
    void RemoveAll() override
    {
        entries.clear();
        selectedRow = -1;
    }
    void Append(const std::string& text) override { entries.push_back(text); }
    int Count() const override { return static_cast<int>(entries.size()); }
    std::string Text(int index) const override { return entries.at(static_cast<size_t>(index)); }
    void Select(int index) override { selectedRow = index; }
    int Selected() const override { return selectedRow; }

    std::vector<std::string> entries;
    int selectedRow = -1;
};

class SettingsTest : public testing::Test
{
protected:
    // A profile that needs no dialog: files in the temporary folder, every time-out set.
    void StoreCompleteProfile()
    {
        CMemoryProfile& profile = host.memoryProfile;
        profile.values[{"Paths", "Projects"}] = dir.File("projects.txt");
        profile.values[{"Paths", "Tasks"}] = dir.File("tasks.txt");
        profile.values[{"Paths", "Proto"}] = dir.File("proto.zlg");
        profile.values[{"Config", "UserName"}] = std::string("Оператор");
        for (const char* name :
             {"StatusTimeout", "NoTaskTimeout", "InactiveTimeout", "InactiveExitTimeout", "WorkingTimeout"}) {
            profile.values[{"Config", name}] = 10;
        }
    }

    std::string Stored(const std::string& section, const std::string& name) const
    {
        std::string value;
        EXPECT_TRUE(host.memoryProfile.ReadString(section, name, value)) << section << "/" << name;
        return value;
    }

    CTempDir dir;
    CTestSettingsHost host;
    CTrackingSession session{host};
    CSettings settings{session, host};
};
