#pragma once
// The last states of a picture in ten raster slots, each with a label. The
// kept states run from HistoryOldest forward up to, not including,
// HistoryNext; HistoryCurrent is the one shown. The slot at HistoryNext is
// always free to be written, so at most nine states are kept.
#include "raster/bitmap.h"

#include <QString>
#include <QStringList>

constexpr int HistoryDepth = 10;

class HistoryRing {
public:
    HistoryRing();
    HistoryRing(const HistoryRing&) = delete;
    HistoryRing& operator=(const HistoryRing&) = delete;

    TBitmap HistoryBitmaps[HistoryDepth];
    QString HistoryLabels[HistoryDepth];
    int HistorySize = HistoryDepth;
    int HistoryNext = 1;
    int HistoryOldest = 0;
    int HistoryCurrent = 0;

    // Makes the picture the one state, in every slot (one shared buffer).
    void Fill(const TBitmap& picture);
    // Frees every slot's pixels.
    void Release();

    // The slot that the next state goes to: the one after the current state,
    // which drops every state after the current one.
    int BeginState() { return HistoryNext = (HistoryCurrent + 1) % HistorySize; }
    // Makes the slot at HistoryNext the current state, dropping the oldest
    // when the ring is full.
    void CommitState();

    // Undo and Redo; false, changing nothing, at the oldest or newest state.
    bool StepBack();
    bool StepForward();
    // Makes a listed state current, 0 the oldest; false for a position that
    // is not listed (a list reports -1 when nothing is selected).
    bool Jump(int index);

    const TBitmap& CurrentState() const { return HistoryBitmaps[HistoryCurrent]; }
    // The slot before the current one in the ring, whatever it holds: the
    // state before the current one while there is one.
    const TBitmap& PreviousState() const { return HistoryBitmaps[(HistoryCurrent + HistorySize - 1) % HistorySize]; }
    int ListedStateCount() const { return (HistoryNext - HistoryOldest + HistorySize) % HistorySize; }
    // The kept states' labels oldest first, the current one marked "→".
    QStringList ListLines() const;
};
