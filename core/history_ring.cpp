// Moving through a document's history ring and listing it on the palette.
#include "core/document_window.h"

#include "tools/tool_palette.h"

#include <QListWidget>

void TForm2::RefreshHistoryList()
{
    // Without a palette there is no list to fill.
    if (!ToolPalette)
        return;
    QListWidget* list = ToolPalette->ListBox1;
    list->clear();
    int i = HistoryOldest;
    int n = 0;
    do {
        // The arrow marks the state on show. The loop runs at least once, so even a ring where
        // HistoryOldest equals HistoryNext lists one entry.
        list->addItem(i == HistoryCurrent ? "→" + HistoryLabels[i] : HistoryLabels[i]);
        ++n;
        // Counting from HistoryOldest with wraparound: size 5, oldest 3, next 1 lists slots 3, 4
        // and 0. The n limit stops a full ring after HistorySize entries.
        i = (HistoryOldest + n) % HistorySize;
    } while (i != HistoryNext && n < HistorySize);
}

bool TForm2::StepBack()
{
    // The oldest slot has no earlier state to go back to.
    if (HistoryCurrent == HistoryOldest)
        return false;
    // Adding HistorySize keeps the result non-negative, so stepping back from slot 0 in a ring of
    // 5 lands on slot 4.
    HistoryCurrent = (HistoryCurrent - 1 + HistorySize) % HistorySize;
    ShowSlot(HistoryCurrent);
    return true;
}

bool TForm2::StepForward()
{
    // Refused when the following slot is HistoryNext, the slot the next operation will write.
    if ((HistoryCurrent + 1) % HistoryDepth == HistoryNext)
        return false;
    HistoryCurrent = (HistoryCurrent + 1) % HistoryDepth;
    ShowSlot(HistoryCurrent);
    return true;
}

bool TForm2::ShowHistoryEntry(int index)
{
    // Only listed positions; the list reports -1 when nothing is selected.
    if (index < 0 || index >= ListedStateCount())
        return false;
    // The list counts from the oldest state, so with HistoryOldest 3 and depth 5, index 2 shows
    // slot 0.
    HistoryCurrent = (index + HistoryOldest) % HistoryDepth;
    ShowSlot(HistoryCurrent);
    // Relisted so the arrow follows the state now shown.
    RefreshHistoryList();
    return true;
}
