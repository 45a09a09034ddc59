#pragma once
// The last states of a picture in ten raster slots, each with a label. The
// kept states run from HistoryOldest forward up to, not including,
// HistoryNext; HistoryCurrent is the one shown. The slot at HistoryNext holds
// no state, so at most nine states are kept. A new state is computed into
// that free slot and committed after: until the commit the kept states are
// as they were, so a state that fails (memory running out) changes nothing
// that can be undone, redone or listed. Slots keep their pixels when their
// state is dropped, so once the ring has gone round a new state is written
// into memory the ring already holds.
#include "document/state_origin.h"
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
    // How each state was made; kept beside its label, so it goes with it.
    StateOrigin HistoryOrigins[HistoryDepth];
    int HistorySize = HistoryDepth;
    int HistoryNext = 1;
    int HistoryOldest = 0;
    int HistoryCurrent = 0;

    // Makes the picture the one state, in every slot (one shared buffer),
    // made as origin says.
    void Fill(const TBitmap& picture, const StateOrigin& origin = {});
    // Frees every slot's pixels.
    void Release();

    // The raster the next state is computed into, sized and with pixels of
    // its own: the free slot's. Its buffer is reused when the slot holds it
    // alone; it is replaced by fresh memory, which is where an allocation
    // fails, only while the ring fills for the first time or while something
    // else still shares it.
    TBitmap& PrepareNextState(int width, int height);
    // Makes the prepared raster the state after the current one, with its
    // label and how it was made, and makes it current: the states after the
    // current one are dropped, and the oldest when the ring is full.
    // Allocates nothing.
    void CommitNextState(const QString& label, const StateOrigin& origin = {});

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
    // The place of the current state in the list, 0 the oldest.
    int CurrentIndex() const { return (HistoryCurrent - HistoryOldest + HistorySize) % HistorySize; }
    // A listed state's label and how it was made, 0 the oldest.
    const QString& LabelAt(int index) const { return HistoryLabels[(HistoryOldest + index) % HistorySize]; }
    const StateOrigin& OriginAt(int index) const { return HistoryOrigins[(HistoryOldest + index) % HistorySize]; }
    const StateOrigin& CurrentOrigin() const { return HistoryOrigins[HistoryCurrent]; }
    // The kept states' labels oldest first, the current one marked "→".
    QStringList ListLines() const;

private:
    int SlotAfterCurrent() const { return (HistoryCurrent + 1) % HistorySize; }
};
