/*
 * Undo, Redo and the jump to a listed history state, each handed to the active document's own
 * history and doing nothing when no document is active. Only a jump the document reports as done
 * relists the history on the palette.
 */
#include "core/history_commands.h"

#include "core/document_window.h"
#include "core/workspace.h"

void N15Click(Workspace& workspace)
{
    if (TForm2* document = workspace.ActiveDocument())
        document->Document().Undo();
}

void N16Click(Workspace& workspace)
{
    if (TForm2* document = workspace.ActiveDocument())
        document->Document().Redo();
}

void JumpToHistoryEntry(Workspace& workspace, int index)
{
    TForm2* document = workspace.ActiveDocument();
    if (document && document->Document().JumpToState(index))
        document->RefreshHistoryList();
}
