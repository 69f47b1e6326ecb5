#pragma once

#include <string>
#include <vector>

class CEditorDialogRunner;
class CPrompter;
class CTextMessageView;

// What the protocol editor's workflow needs from the application around it.
class CEditorHost
{
public:
    virtual ~CEditorHost() = default;
    virtual CPrompter& Prompter() = 0;
    // The editor's dialog, and the box that shows the lines a read refused.
    virtual CEditorDialogRunner& EditorDialogs() = 0;
    virtual CTextMessageView& TextMessages() = 0;
    // The project and task dictionaries, in their order: the choices the editor offers.
    virtual const std::vector<std::string>& ProjectDictionary() const = 0;
    virtual const std::vector<std::string>& TaskDictionary() const = 0;
};
