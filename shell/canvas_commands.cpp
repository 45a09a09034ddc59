// The main menu's canvas commands: copy and paste, deleting and clearing,
// select all, and the layer merge with its options. Each acts on the active
// document and does nothing without one.
#include "core/document_window.h"
#include "core/drawing_settings.h"
#include "ops/operation_table.h"
#include "shell/main_window.h"
#include "tools/clipboard.h"
#include "tools/selection.h"
#include "tools/tool_palette.h"

namespace {

// Fills the selection ("N50") or the whole picture ("N52") with the
// background colour, as one image operation.
void Clear(TForm2& document, const char* handler)
{
    OperationArguments arguments;
    arguments.ClearColour = BackgroundColor;
    document.ApplyOperation(*FindOperation(handler), arguments);
}

}  // namespace

void TForm1::N48Click()
{
    if (TForm2* document = ActiveDocument())
        CopyWithSelectTool(*document);
}

void TForm1::N49Click()
{
    if (TForm2* document = ActiveDocument())
        PasteIntoLayer(*document, false);
}

void TForm1::N50Click()
{
    TForm2* document = ActiveDocument();
    if (document && CurrentTool == ToolSelect)
        Clear(*document, "N50");
}

// Clearing the whole picture also ends the selection: the cursor tool
// becomes current and the marquee goes.
void TForm1::N52Click()
{
    TForm2* document = ActiveDocument();
    if (!document)
        return;
    Clear(*document, "N52");
    Selection = {0, 0, document->ImageWidth - 1, document->ImageHeight - 1};
    if (CurrentTool == ToolSelect) {
        CurrentTool = ToolCursor;
        ShowToolButtonPressed(ToolCursor);
        document->Shape1->Hide();
    }
}

void TForm1::N55Click()
{
    if (TForm2* document = ActiveDocument())
        SelectAll(*document);
}

void TForm1::N59Click()
{
    if (TForm2* document = ActiveDocument())
        MergeLayer(*document);
}

void TForm1::SetMergeOption(std::uint32_t rop) { MergeRop = rop; }
