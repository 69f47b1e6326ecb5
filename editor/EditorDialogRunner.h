#pragma once

struct CProtoEditData;

// Runs the protocol editor's dialog. True when it ended with OK; the data is then what the user
// confirmed; otherwise it may hold anything.
class CEditorDialogRunner
{
public:
    virtual ~CEditorDialogRunner() = default;

    virtual bool RunProtocolEditor(CProtoEditData& data) = 0;
};
