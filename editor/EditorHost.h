#pragma once

#include <string>
#include <vector>

namespace zelta {

class EditorDialogRunner;
class Prompter;
class TextMessageView;

// What the protocol editor's workflow needs from the application around it.
class EditorHost
{
public:
    virtual ~EditorHost() = default;
    virtual Prompter& prompter() = 0;
    // The editor's dialog, and the box that shows the lines a read refused.
    virtual EditorDialogRunner& editorDialogs() = 0;
    virtual TextMessageView& textMessages() = 0;
    // The project and task dictionaries, in their order: the choices the editor offers.
    virtual const std::vector<std::string>& projectDictionary() const = 0;
    virtual const std::vector<std::string>& taskDictionary() const = 0;
};

} // namespace zelta
