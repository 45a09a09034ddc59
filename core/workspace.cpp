/*
 * Selection helpers and the document pool's bookkeeping. A slot is in use exactly while a window
 * pointer is stored in it, and the open count rises and falls with each slot taken and released.
 */
#include "core/workspace.h"

TSelection WholePictureSelection(int width, int height) { return {0, 0, width, height}; }

QSize CopiedSize(const TSelection& selection)
{
    return {selection.SelRight - selection.SelLeft, selection.SelBottom - selection.SelTop};
}

Workspace::Workspace(QMdiArea* area, TStatusBar* statusBar) : area_(area), statusBar_(statusBar) {}

int Workspace::TakeSlot(TForm2& window, int slot)
{
    // A negative slot asks for the lowest free one. When every slot is taken, the scan ends at
    // MaxDocuments.
    if (slot < 0) {
        slot = 0;
        while (slot < MaxDocuments && !SlotFree(slot))
            ++slot;
    }
    // This also refuses a requested slot that is in use or out of range, leaving the pool and the
    // count unchanged.
    if (slot >= MaxDocuments || !SlotFree(slot))
        return -1;
    documentWindows_[slot] = &window;
    ++openDocumentCount_;
    return slot;
}

void Workspace::ReleaseSlot(int slot)
{
    // Releasing a free or out-of-range slot does nothing, so the count is never lowered twice for
    // one window.
    if (SlotFree(slot))
        return;
    documentWindows_[slot] = nullptr;
    --openDocumentCount_;
}
