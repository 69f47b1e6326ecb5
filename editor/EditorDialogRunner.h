#pragma once

namespace zelta {

struct ProtocolEditorData;

// Runs the protocol editor's dialog. True when it ended with OK; the data is then what the user
// confirmed; otherwise it may hold anything.
class EditorDialogRunner
{
public:
    virtual ~EditorDialogRunner() = default;

    virtual bool runProtocolEditor(ProtocolEditorData& data) = 0;
};

} // namespace zelta
