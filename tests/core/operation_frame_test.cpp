// The operation frame: the rectangle an operation may change, the slot it
// writes, the progress arithmetic, the cursor, and the pixel buffers held.
#include "ops/point_colour.h"
#include "platform/screen.h"
#include "tests/support/document_fixture.h"
#include "tests/support/pictures.h"

#include <QProgressBar>
#include <set>

namespace {

class OperationFrame : public DocumentFixture {
protected:
    TForm2& Document(int width = 8, int height = 6)
    {
        MakeVariedPicture(picture_, width, height);
        return OpenDocument(picture_);
    }
    // Pixels that an inversion changed.
    std::set<std::pair<int, int>> ChangedPixels(TForm2& document)
    {
        std::set<std::pair<int, int>> changed;
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x)
                if (document.ShownBitmap().Canvas()->Pixel(x, y) != picture_.Canvas()->Pixel(x, y))
                    changed.insert({x, y});
        return changed;
    }
    static std::set<std::pair<int, int>> Rect(int left, int top, int right, int bottom)
    {
        std::set<std::pair<int, int>> cells;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                cells.insert({x, y});
        return cells;
    }
    TBitmap picture_;
};

TEST_F(OperationFrame, SelectionRestrictsOnlyWithTheSelectTool)
{
    struct Case {
        int tool;
        TSelection selection;
        std::set<std::pair<int, int>> changed;
    };
    const Case cases[] = {
        {ToolSelect, {2, 1, 4, 3}, Rect(2, 1, 4, 3)},
        {ToolSelect, {3, 3, 3, 3}, Rect(3, 3, 3, 3)},
        {ToolSelect, {-5, -2, 100, 2}, Rect(0, 0, 7, 2)},     // clamped to the picture
        {ToolSelect, {5, 4, 2, 1}, {}},                        // inverted: nothing inside
        {ToolSelect, {0, 0, 8, 6}, Rect(0, 0, 7, 5)},          // right/bottom one past the end
        {ToolCursor, {2, 1, 4, 3}, Rect(0, 0, 7, 5)},
        {ToolLine, {-5, -5, -1, -1}, Rect(0, 0, 7, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " selection " << c.selection.SelLeft << ","
                                        << c.selection.SelTop << "," << c.selection.SelRight << ","
                                        << c.selection.SelBottom);
        TForm2& document = Document();
        CurrentTool = c.tool;
        Selection = c.selection;
        document.ApplyInvert();
        EXPECT_EQ(ChangedPixels(document), c.changed);
        EXPECT_EQ(document.HistoryLabels[document.HistoryCurrent], "图像反相");
    }
}

TEST_F(OperationFrame, BeginOperationClampsTheSelectionAndSetsTheProgressArithmetic)
{
    TForm2& document = Document(100, 80);
    struct Case {
        TSelection selection;
        TSelection clamped;
        int area, step;
    };
    const Case cases[] = {
        {{10, 10, 14, 14}, {10, 10, 14, 14}, 16, 0},            // 5 x 5 pixels
        {{0, 0, 100, 80}, {0, 0, 99, 79}, 99 * 79, 99 * 79 / 50},
        {{-3, -4, 200, 5}, {0, 0, 99, 5}, 99 * 5, 99 * 5 / 50},
        {{50, 50, 10, 10}, {50, 50, 10, 10}, 1600, 32},          // inverted passes unchanged
        {{50, 10, 10, 60}, {50, 10, 10, 60}, -2000, -40},
    };
    CurrentTool = ToolSelect;
    for (const Case& c : cases) {
        Selection = c.selection;
        document.BeginOperation();
        EXPECT_EQ(Selection.SelLeft, c.clamped.SelLeft);
        EXPECT_EQ(Selection.SelTop, c.clamped.SelTop);
        EXPECT_EQ(Selection.SelRight, c.clamped.SelRight);
        EXPECT_EQ(Selection.SelBottom, c.clamped.SelBottom);
        EXPECT_EQ(ProgressArea, c.area);
        EXPECT_EQ(ProgressStep, c.step);
        EXPECT_EQ(ProgressCounter, 0);
        EXPECT_EQ(palette_->ProgressBar1->value(), 1);
        document.EndOperation();
        EXPECT_EQ(palette_->ProgressBar1->value(), 0);
    }
}

TEST_F(OperationFrame, BulkTicksAdvanceTheBarExactlyAsSingleTicks)
{
    TForm2& document = Document();
    struct Case {
        int step, ticks;
    };
    const Case cases[] = {{0, 1}, {0, 500}, {-3, 100}, {1, 7}, {3, 2}, {3, 3}, {3, 4}, {3, 40}, {7, 1000}, {2, 1}};
    for (const Case& c : cases) {
        for (int split : {1, 2, 3, 13}) {   // the same ticks in chunks of various sizes
            SCOPED_TRACE(testing::Message() << "step " << c.step << " ticks " << c.ticks << " chunk " << split);
            palette_->ProgressBar1->setValue(0);
            ProgressStep = c.step;
            ProgressCounter = 0;
            for (int i = 0; i < c.ticks; ++i)
                document.ProgressTick();
            const int singleBar = palette_->ProgressBar1->value();
            const int singleCounter = ProgressCounter;

            palette_->ProgressBar1->setValue(0);
            ProgressCounter = 0;
            for (int done = 0; done < c.ticks; done += split)
                document.ProgressTicks(std::min(split, c.ticks - done));
            EXPECT_EQ(palette_->ProgressBar1->value(), singleBar);
            EXPECT_EQ(ProgressCounter, singleCounter);
        }
    }
}

TEST_F(OperationFrame, ProgressBarAdvancesOnceForASmallAreaAndStopsAtItsEnd)
{
    TForm2& document = Document();
    palette_->ProgressBar1->setValue(0);
    ProgressStep = 0;
    ProgressCounter = 0;
    document.ProgressTicks(30);
    EXPECT_EQ(palette_->ProgressBar1->value(), 1);

    palette_->ProgressBar1->setValue(0);
    ProgressStep = 1;
    ProgressCounter = 0;
    document.ProgressTicks(1000);
    EXPECT_EQ(palette_->ProgressBar1->value(), 50);
}

TEST_F(OperationFrame, TheCursorIsTheHourglassOnlyDuringTheOperation)
{
    TForm2& document = Document();
    Screen::SetCursor(Screen::crCross);
    document.BeginOperation();
    EXPECT_EQ(Screen::Cursor(), Screen::crHourGlass);
    EXPECT_EQ(SavedCursor, Screen::crCross);
    document.EndOperation();
    EXPECT_EQ(Screen::Cursor(), Screen::crCross);
    Screen::SetCursor(Screen::crDefault);
}

TEST_F(OperationFrame, ANewDocumentHoldsOneBufferAndOperationsNeverWriteAKeptState)
{
    TForm2& document = Document(40, 30);
    std::set<const void*> buffers{document.ShownBitmap().BufferId()};
    for (const TBitmap& slot : document.HistoryBitmaps)
        buffers.insert(slot.BufferId());
    EXPECT_EQ(buffers.size(), 1u);

    document.ApplyInvert();
    document.ApplyMaxGrey();
    EXPECT_TRUE(document.ShownBitmap().SharesPixelsWith(document.HistoryBitmaps[2]));
    EXPECT_EQ(PixelsOf(document.HistoryBitmaps[0]), PixelsOf(picture_));
    EXPECT_EQ(PixelsOf(document.HistoryBitmaps[5]), PixelsOf(picture_));

    // Back at the first state, a new operation writes slot 1 again and
    // leaves the source state intact.
    document.ShowHistoryEntry(0);
    document.ApplyInvert();
    EXPECT_EQ(PixelsOf(document.HistoryBitmaps[0]), PixelsOf(picture_));
    EXPECT_EQ(document.HistoryCurrent, 1);
}

}  // namespace
