/*
 * Defines the program-wide globals and the document pool. A static initialiser frees every slot
 * before any window exists, ResetDocumentPool frees them again, and ActiveDocument returns a
 * window only when ActiveSlot is in range and in use.
 */
#include "core/program_state.h"

TSelection Selection;
int CurrentTool = ToolCursor;
int SavedCursor = 0;
bool DialogAccepted = false;

int MosaicSize = 3;

TForm2* DocumentWindows[MaxDocuments] = {};
int SlotFree[MaxDocuments];
int ActiveSlot = 0;
int OpenDocumentCount = 0;

TBitmap* IncomingBitmap = nullptr;
QString IncomingTitle;
TJPEGImage* JpegImage = nullptr;
int NewImageWidth = 0;
int NewImageHeight = 0;

QWidget* MainForm = nullptr;
QMdiArea* DocumentArea = nullptr;
OperationListener* ToolPalette = nullptr;
TStatusBar* MainStatusBar = nullptr;

void ResetDocumentPool()
{
    for (int i = 0; i < MaxDocuments; ++i) {
        DocumentWindows[i] = nullptr;
        // A freed slot also gets a null window, so both arrays agree.
        SlotFree[i] = 1;
    }
}

TForm2* ActiveDocument()
{
    // The range is checked before SlotFree is indexed, so an ActiveSlot of -1 or 50 gives nullptr
    // instead of reading past the arrays.
    if (ActiveSlot < 0 || ActiveSlot >= MaxDocuments || SlotFree[ActiveSlot])
        return nullptr;
    return DocumentWindows[ActiveSlot];
}

namespace {
// Before the main window exists every slot is free, so commands do nothing.
const bool poolReady = (ResetDocumentPool(), true);
}  // namespace
