#pragma once

#include "editor/EditorHost.h"

#include <string>

class CFileDialogs;
class CIdleSource;
class CProfile;
class CReportDialogRunner;
class CSettings;
class CShell;
class CTrackingSession;

// What the main window needs from the application that runs it, the protocol editor's needs
// among them.
class CMainWindowHost : public CEditorHost
{
public:
    virtual CSettings& Settings() = 0;
    virtual CTrackingSession& Session() = 0;
    // Raised while a protocol append or a dialog that must not be interrupted is under way.
    virtual int& BusyCount() = 0;
    virtual CProfile& Profile() = 0;
    virtual CShell& Shell() = 0;
    virtual CReportDialogRunner& ReportDialogs() = 0;
    virtual CFileDialogs& FileDialogs() = 0;
    virtual CIdleSource& Idle() = 0;
    // The program's own path, for the help page and the default web address.
    virtual std::string ProgramPath() const = 0;
    virtual void ShowHelp() = 0;
};
