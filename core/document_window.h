#pragma once
// The document window: one picture, its ten-slot history ring, and the frame
// in which every image operation runs.
#include "core/program_state.h"
#include "platform/dialogs.h"
#include "raster/bitmap.h"
#include "platform/image.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstring>

class QFrame;
class QScrollArea;

class TForm2 : public QWidget {
public:
    // Created empty; the pool fills it with LoadPicture and then shows it.
    explicit TForm2(QWidget* owner);
    ~TForm2() override;

    // History ring. The kept states run from HistoryOldest forward up to, not
    // including, HistoryNext; HistoryCurrent is the one shown.
    TBitmap HistoryBitmaps[HistoryDepth];
    int HistorySize = HistoryDepth;
    int HistoryNext = 1;
    int HistoryOldest = 0;
    int HistoryCurrent = 0;
    QString HistoryLabels[HistoryDepth];
    int SlotIndex = 0;
    int ZoomLevel = 0;
    int ZoomLimit = 4;
    int ImageWidth = 0;
    int ImageHeight = 0;
    // This window's selection while another window is active.
    TSelection SavedSelection;

    QScrollArea* ScrollArea;
    QWidget* Canvas;        // the scrolled area that holds the picture panel
    QFrame* Panel1;         // the picture panel, sized to the picture
    TImage* Image1;         // the picture view; its raster is the shown raster
    TSaveDialog SaveDialog1;

    TBitmap& ShownBitmap() { return Image1->Picture(); }

    // Sizes the window's picture and makes the picture its shown raster and
    // every history slot (all sharing one pixel buffer).
    void LoadPicture(const TBitmap& picture);

    // The operation frame.
    void BeginOperation();
    void EndOperation();
    void ProgressTick()
    {
        if (ProgressCounter == ProgressStep) {
            ProgressCounter = 0;
            AdvanceProgressBar();
        }
        ++ProgressCounter;
    }
    // The same as count ProgressTick calls.
    void ProgressTicks(std::int64_t count);

    // The usual loop of an operation: rows from the bottom up, every pixel
    // ticked; pixels outside Selection are copied from the shown raster into
    // the slot HistoryNext, and computeSpan(y, x0, x1, in, out) writes the
    // pixels x0..x1 (inclusive) of the row inside it.
    template <class SpanFn>
    void ForEachSelectionSpan(SpanFn&& computeSpan);

    // History list and moves in the ring.
    void RefreshHistoryList();
    int ListedStateCount() const { return (HistoryNext - HistoryOldest + HistorySize) % HistorySize; }
    bool StepBack();                       // undo; false at the oldest state
    bool StepForward();                    // redo; false at the newest state
    bool ShowHistoryEntry(int index);      // index 0 = oldest listed state

    // Save dialogue loop and write of the shown raster; true when saved.
    bool SaveShownPicture(TFileDialog& dialog);

    // Window events.
    void FormActivate();
    void FormDeactivate();
    void FormResize();
    // Asks whether to save; true when the window may be released.
    bool FormClose();

    // Point colour operations.
    void PointColourOperation(int kind);
    void ApplyMaxGrey();
    void ApplyAverageGrey();
    void ApplyWeightedGrey(float wr, float wg, float wb);
    void ApplyYiqGrey();
    void ApplyContrast(float a, int b);
    void ApplyBrightness(int b);
    void ApplyInvert();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AdvanceProgressBar();
    void SetProgressBar(int position);
    void ShowSlot(int slot);
    void Release();
};

template <class SpanFn>
void TForm2::ForEachSelectionSpan(SpanFn&& computeSpan)
{
    const TBitmap& source = ShownBitmap();
    TColor* target = HistoryBitmaps[HistoryNext].OverwriteBits();
    const int width = ImageWidth;
    const int x0 = std::max(Selection.SelLeft, 0);
    const int x1 = std::min(Selection.SelRight, width - 1);
    for (int y = ImageHeight - 1; y >= 0; --y) {
        const TColor* in = source.ScanLine(y);
        TColor* out = target + static_cast<std::size_t>(y) * width;
        if (y < Selection.SelTop || y > Selection.SelBottom || x0 > x1) {
            std::memcpy(out, in, sizeof(TColor) * width);
        } else {
            std::memcpy(out, in, sizeof(TColor) * x0);
            computeSpan(y, x0, x1, in, out);
            std::memcpy(out + x1 + 1, in + x1 + 1, sizeof(TColor) * (width - 1 - x1));
        }
        ProgressTicks(width);
    }
}
