/*
 * Supplies the surroundings the settings tests run in: a host playing the application, a list
 * control backed by a vector, and a fixture that wires the editor, lists, session and choices
 * together. Editor and session share one host, so a test scripts boxes and dialogs on it first and
 * reads the profile, recorded dialogs and busy counter from it afterwards.
 */
#pragma once

#include "interaction/ListControl.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "settings/Choices.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"
#include "settings/SettingsEditor.h"
#include "settings/SettingsHost.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace zelta {

// The application around the settings: busy counter, scripted boxes and dialogs, an in-memory
// profile and a temporary program folder.
class TestSettingsHost : public SessionHost, public SettingsHost
{
public:
    // Returns a reference, so the code under test raises and lowers the very counter the tests
    // read.
    int& busyCount() override { return busy; }
    void restartStatusTimer() override {}
    Prompter& prompter() override { return prompts; }
    Profile& profile() override { return *profileStore; }
    SettingsDialogRunner& settingsDialogs() override { return dialogs; }

    int busy = 0;
    ScriptedPrompter prompts;
    MemoryProfile memoryProfile;
    // Can be pointed at another profile, which then has to outlive its use through this host.
    Profile* profileStore = &memoryProfile;
    ScriptedDialogRunner dialogs;
};

// A selected row of -1 means no selection. select() takes the index unchecked, whereas text()
// throws std::out_of_range for a bad one.
class FakeListControl : public ListControl
{
public:
    void removeAll() override
    {
        entries.clear();
        selectedRow = -1;
    }
    void append(const std::string& text) override { entries.push_back(text); }
    int count() const override { return static_cast<int>(entries.size()); }
    std::string text(int index) const override { return entries.at(static_cast<size_t>(index)); }
    void select(int index) override { selectedRow = index; }
    int selected() const override { return selectedRow; }

    std::vector<std::string> entries;
    int selectedRow = -1;
};

class SettingsTest : public testing::Test
{
protected:
    // A profile that needs no dialog: files in the temporary folder, every time-out set.
    void storeCompleteProfile()
    {
        // Fills the map directly, so the profile's writes counter does not move. Flags, shortcuts
        // and recent lists are left out, since a profile without them still counts as complete.
        MemoryProfile& profile = m_host.memoryProfile;
        profile.values[{"Paths", "Projects"}] = m_dir.file("projects.txt");
        profile.values[{"Paths", "Tasks"}] = m_dir.file("tasks.txt");
        profile.values[{"Paths", "Proto"}] = m_dir.file("proto.zlg");
        profile.values[{"Config", "UserName"}] = std::string("Оператор");
        for (const char* name :
             {"StatusTimeout", "NoTaskTimeout", "InactiveTimeout", "InactiveExitTimeout", "WorkingTimeout"}) {
            profile.values[{"Config", name}] = 10;
        }
    }

    // A missing entry fails the test but does not stop it. Numbers come back as text, for example
    // "4" for a stored 4.
    std::string stored(const std::string& section, const std::string& name) const
    {
        std::string value;
        EXPECT_TRUE(m_host.memoryProfile.readString(section, name, value)) << section << "/" << name;
        return value;
    }

    // The order of these members matters: they are built from top to bottom, and the session,
    // editor and choices take the ones above them.
    TempDir m_dir;
    TestSettingsHost m_host;
    TrackingSession m_session{m_host};
    Settings m_settings;
    ListStore m_lists;
    SettingsEditor m_editor{m_settings, m_lists, m_session, m_host};
    Choices m_choices{m_lists, m_settings, m_session};
};

} // namespace zelta
