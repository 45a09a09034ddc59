#include "document/history_ring.h"

HistoryRing::HistoryRing()
{
    // The first state is called "打开" whatever made the picture.
    HistoryLabels[0] = "打开";
}

void HistoryRing::Fill(const TBitmap& picture, const StateOrigin& origin)
{
    for (TBitmap& slot : HistoryBitmaps)
        slot.Assign(picture);
    HistoryOrigins[HistoryCurrent] = origin;
}

void HistoryRing::Release()
{
    for (TBitmap& slot : HistoryBitmaps)
        slot.SetSize(0, 0);
}

TBitmap& HistoryRing::PrepareNextState(int width, int height)
{
    TBitmap& raster = HistoryBitmaps[HistoryNext];
    raster.SetSize(width, height);
    raster.OverwriteBits();   // a shared buffer is replaced by one of its own now
    return raster;
}

void HistoryRing::CommitNextState(const QString& label, const StateOrigin& origin)
{
    const int slot = SlotAfterCurrent();
    // With undone states after the current one, the new state takes the
    // place of the first of them, whose pixels go to the free slot.
    if (slot != HistoryNext)
        HistoryBitmaps[slot].Swap(HistoryBitmaps[HistoryNext]);
    HistoryLabels[slot] = label;
    HistoryOrigins[slot] = origin;
    HistoryCurrent = slot;
    HistoryNext = (slot + 1) % HistorySize;
    if (HistoryNext == HistoryOldest)
        HistoryOldest = (HistoryOldest + 1) % HistorySize;
}

bool HistoryRing::StepBack()
{
    if (HistoryCurrent == HistoryOldest)
        return false;
    HistoryCurrent = (HistoryCurrent - 1 + HistorySize) % HistorySize;
    return true;
}

bool HistoryRing::StepForward()
{
    if ((HistoryCurrent + 1) % HistoryDepth == HistoryNext)
        return false;
    HistoryCurrent = (HistoryCurrent + 1) % HistoryDepth;
    return true;
}

bool HistoryRing::Jump(int index)
{
    if (index < 0 || index >= ListedStateCount())
        return false;
    HistoryCurrent = (index + HistoryOldest) % HistoryDepth;
    return true;
}

QStringList HistoryRing::ListLines() const
{
    QStringList lines;
    int i = HistoryOldest;
    int n = 0;
    do {
        lines << (i == HistoryCurrent ? "→" + HistoryLabels[i] : HistoryLabels[i]);
        ++n;
        i = (HistoryOldest + n) % HistorySize;
    } while (i != HistoryNext && n < HistorySize);
    return lines;
}
