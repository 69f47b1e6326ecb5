#pragma once

#include <string>
#include <vector>

class CDialogRunner;
class CPrompter;
class CTextMessageView;

// What the tracking session needs from the application around it.
class CSessionHost
{
public:
    virtual ~CSessionHost() = default;
    // The application's busy counter: raised for every append, so timer work skips its turn.
    virtual int& BusyCount() = 0;
    // Called after every successful append: a running status timer starts a full period again.
    virtual void RestartStatusTimer() = 0;
    virtual CPrompter& Prompter() = 0;
    // The protocol editor's dialog and the box that shows the lines a read refused.
    virtual CDialogRunner& Dialogs() = 0;
    virtual CTextMessageView& TextMessages() = 0;
    // The project and task dictionaries, in their order: the choices the protocol editor offers.
    virtual const std::vector<std::string>& ProjectDictionary() const = 0;
    virtual const std::vector<std::string>& TaskDictionary() const = 0;
};
