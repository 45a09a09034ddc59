#include "core/history_commands.h"

#include "core/document_window.h"

void N15Click()
{
    if (TForm2* document = ActiveDocument())
        document->Undo();
}

void N16Click()
{
    if (TForm2* document = ActiveDocument())
        document->Redo();
}

void JumpToHistoryEntry(int index)
{
    TForm2* document = ActiveDocument();
    if (document && document->JumpToState(index))
        document->RefreshHistoryList();
}
