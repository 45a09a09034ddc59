#include "core/workspace.h"

TSelection WholePictureSelection(int width, int height) { return {0, 0, width, height}; }

QSize CopiedSize(const TSelection& selection)
{
    return {selection.SelRight - selection.SelLeft, selection.SelBottom - selection.SelTop};
}

Workspace::Workspace(QMdiArea* area, TStatusBar* statusBar) : area_(area), statusBar_(statusBar)
{
    for (int& free : SlotFree)
        free = 1;
}

TForm2* Workspace::ActiveDocument() const
{
    if (ActiveSlot < 0 || ActiveSlot >= MaxDocuments || SlotFree[ActiveSlot])
        return nullptr;
    return DocumentWindows[ActiveSlot];
}

int Workspace::TakeSlot(TForm2& window)
{
    for (int slot = 0; slot < MaxDocuments; ++slot) {
        if (SlotFree[slot]) {
            DocumentWindows[slot] = &window;
            SlotFree[slot] = 0;
            ++OpenDocumentCount;
            return slot;
        }
    }
    return -1;
}

void Workspace::ReleaseSlot(int slot)
{
    if (slot < 0 || slot >= MaxDocuments || SlotFree[slot])
        return;
    SlotFree[slot] = 1;
    DocumentWindows[slot] = nullptr;
    --OpenDocumentCount;
}
