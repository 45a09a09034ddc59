// The main menu's canvas commands: copy and paste, deleting and clearing,
// select all, and the layer merge with its options. Each acts on the active
// document and does nothing without one. Beside them, the new document of
// the desktop clipboard's picture.
#include "core/document_window.h"
#include "core/workspace.h"
#include "ops/operation_table.h"
#include "raster/exceptions.h"
#include "raster/messages.h"
#include "shell/main_window.h"
#include "tools/clipboard.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

namespace {

// Fills the selection ("N50") or the whole picture ("N52") with the
// background colour, as one image operation.
void Clear(const Workspace& workspace, TForm2& document, const char* handler)
{
    OperationArguments arguments;
    arguments.ClearColour = workspace.Drawing.BackgroundColor;
    document.ApplyOperation(*FindOperation(handler), arguments, workspace.CurrentTool() == ToolSelect);
}

}  // namespace

void TForm1::N48Click()
{
    Workspace& workspace = Shared();
    TForm2* document = workspace.ActiveDocument();
    if (document && workspace.CurrentTool() == ToolSelect)
        CopySelectedBlock(workspace.Clipboard, workspace.Selection(), *document);
}

void TForm1::N49Click()
{
    if (TForm2* document = Shared().ActiveDocument())
        PasteIntoLayer(Shared().Clipboard, *document, false);
}

void TForm1::FromClipboardClick()
{
    TBitmap picture;
    if (!Shared().Clipboard.Desktop.TakePicture(picture))
        throw PictureError(Messages::ClipboardHoldsNoPicture());
    OpenPicture(picture, "剪贴板");
}

void TForm1::N50Click()
{
    TForm2* document = Shared().ActiveDocument();
    if (document && Shared().CurrentTool() == ToolSelect)
        Clear(Shared(), *document, "N50");
}

// Clearing the whole picture also ends the selection.
void TForm1::N52Click()
{
    TForm2* document = Shared().ActiveDocument();
    if (!document)
        return;
    Clear(Shared(), *document, "N52");
    Tools().EndSelectionAfterClearing(*document);
}

void TForm1::N55Click()
{
    if (TForm2* document = Shared().ActiveDocument())
        Tools().SelectAll(*document);
}

void TForm1::N59Click()
{
    if (TForm2* document = Shared().ActiveDocument())
        MergeLayer(Shared().Clipboard, *document);
}

void TForm1::SetMergeOption(std::uint32_t rop) { Shared().Clipboard.MergeRop = rop; }
