#include "core/history_commands.h"

#include "core/document_window.h"

void N15Click()
{
    if (TForm2* document = ActiveDocument())
        document->StepBack();
}

void N16Click()
{
    if (TForm2* document = ActiveDocument())
        document->StepForward();
}

void JumpToHistoryEntry(int index)
{
    if (TForm2* document = ActiveDocument())
        document->ShowHistoryEntry(index);
}
