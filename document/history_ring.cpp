#include "document/history_ring.h"

HistoryRing::HistoryRing()
{
    // The first state is called "打开" whatever made the picture.
    HistoryLabels[0] = "打开";
}

void HistoryRing::Fill(const TBitmap& picture)
{
    for (TBitmap& slot : HistoryBitmaps)
        slot.Assign(picture);
}

void HistoryRing::Release()
{
    for (TBitmap& slot : HistoryBitmaps)
        slot.SetSize(0, 0);
}

void HistoryRing::CommitState()
{
    HistoryCurrent = HistoryNext;
    HistoryNext = (HistoryNext + 1) % HistorySize;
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
