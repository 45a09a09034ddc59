// The histogram window in the real main window, and the picture's values
// under the pointer on the status bar.
#include "tests/shell/main_window_fixture.h"

#include "ops/binarisation.h"
#include "ops/operation_table.h"
#include "platform/status_bar.h"
#include "raster/files.h"
#include "raster/picture_file.h"
#include "tests/support/pictures.h"
#include "tools/histogram_window.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <QLabel>
#include <QTest>

namespace {

// Each test starts with a 41 x 29 varied picture open as the active document under the name
// varied.
class HistogramWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MakeVariedPicture(picture_, 41, 29);
        main_->OpenPicture(picture_, "varied");
        document_ = Shared().ActiveDocument();
    }
    const TBitmap& Shown() const { return document_->Document().ShownBitmap(); }
    ChannelHistograms ShownCounts(const TSelection& region) const { return CountChannelLevels(Shown(), region); }
    THistogramWindow& Window()
    {
        // Refresh runs before every read, so the counts do not depend on when the window last
        // looked on its own.
        THistogramWindow& window = *main_->HistogramWindow();
        window.Refresh();
        return window;
    }

    TBitmap picture_;
    TForm2* document_ = nullptr;
    // The corners are inclusive: 0..40 by 0..28 covers every pixel of the 41 x 29 picture.
    const TSelection whole_{0, 0, 40, 28};
};

}  // namespace

TEST_F(HistogramWindowTest, FollowsTheHistoryTheStrokesTheSelectionAndTheActiveDocument)
{
    Click("ShowHistogram");
    ASSERT_TRUE(main_->HistogramWindow()->isVisible());
    EXPECT_EQ(Window().Histograms(), ShownCounts(whole_));
    EXPECT_EQ(Window().RegionText(), "varied：整幅图像");

    Click("N31");   // invert
    const ChannelHistograms inverted = ShownCounts(whole_);
    EXPECT_EQ(Window().Histograms(), inverted);
    Click("N15");   // undo
    EXPECT_EQ(Window().Histograms(), CountChannelLevels(picture_, whole_));
    Click("N16");   // redo
    EXPECT_EQ(Window().Histograms(), inverted);

    // A point drawn on the picture.
    main_->Tools().Choose(ToolPoint);
    // A left press with the point tool draws at (3, 4), which moves the counts away from the
    // inverted ones.
    document_->Image1MouseDown(ssLeft, 3, 4);
    EXPECT_NE(Window().Histograms(), inverted);
    EXPECT_EQ(Window().Histograms(), ShownCounts(whole_));

    // The selection, while the select tool is current.
    main_->Tools().Choose(ToolSelect);
    // The selection runs past the picture's bottom row at 28 up to 60; the region text shows it
    // clipped to (20, 28).
    main_->Tools().SetSelection({5, 6, 20, 60});
    EXPECT_EQ(Window().Histograms(), ShownCounts({5, 6, 20, 60}));
    EXPECT_EQ(Window().RegionText(), "varied：选区 (5, 6) 到 (20, 28)");
    // Once the cursor tool is current, the selection no longer limits the counts.
    main_->Tools().Choose(ToolCursor);
    EXPECT_EQ(Window().Histograms(), ShownCounts(whole_));

    // Another document, and none.
    TBitmap grey;
    MakePicture(grey, 3, 2, [](int, int) { return PackColor(9, 9, 9); });
    main_->OpenPicture(grey, "grey");
    // All 6 pixels of the 3 x 2 picture are at level 9, so the grey count at level 9 is 6.
    EXPECT_EQ(Window().Histograms()[HistogramGrey][9], 6u);
    EXPECT_EQ(Window().FiguresText(HistogramRed), "6 9.00 0.00 9 9 9");
}

TEST_F(HistogramWindowTest, CountsOnlyWhileShown)
{
    Click("ShowHistogram");
    const ChannelHistograms before = Window().Histograms();
    main_->HistogramWindow()->parentWidget()->close();   // its close box hides it
    EXPECT_FALSE(main_->HistogramWindow()->isVisible());
    Click("N31");
    QTest::qWait(250);   // more than the time between its looks
    // While hidden, the window did not recount after the invert.
    EXPECT_EQ(main_->HistogramWindow()->Histograms(), before);
    Click("ShowHistogram");
    EXPECT_EQ(Window().Histograms(), ShownCounts(whole_));
}

TEST_F(HistogramWindowTest, MarksTheThresholdOfTheShownBinarisation)
{
    // The threshold of the same picture, worked out without windows.
    PictureDocument alone;
    alone.Fill(picture_);
    TSelection selection;
    OperationFrame frame(selection, false, nullptr);
    // The expected threshold comes from running the same operation on a document that has no
    // window.
    const int threshold = alone.RunOperation(*FindOperation("N43"), {}, frame).BinaryThreshold;

    Click("ShowHistogram");
    EXPECT_FALSE(Window().Threshold());
    Click("N43");
    ASSERT_TRUE(Window().Threshold());
    EXPECT_EQ(*Window().Threshold(), threshold);
    // The black pixels' bar reaches the top; the threshold's line is drawn.
    THistogramChart& chart = Window().Chart();
    chart.resize(512 + 16, 200);
    const QImage drawn = chart.grab().toImage();
    const QRectF bars = chart.BarsArea();
    // Splits BarsArea into 256 equal columns and returns the centre of a level's column; if the
    // area were 512 wide, level 0 would fall at left + 1.
    const auto columnOf = [&](int level) { return int(bars.left() + (level + 0.5) * bars.width() / 256); };
    EXPECT_EQ(drawn.pixelColor(columnOf(0), int(bars.top()) + 2), QColor(0x40, 0x40, 0x40));
    EXPECT_NE(drawn.pixelColor(columnOf(*Window().Threshold()), int(bars.center().y())), chart.palette().color(QPalette::Base));
    Click("N15");
    // Undoing the binarisation also removes the marked threshold.
    EXPECT_FALSE(Window().Threshold());
}

TEST_F(HistogramWindowTest, SavesTheCountsAsCsvAndTheChartAsPng)
{
    Click("ShowHistogram");
    THistogramWindow& window = Window();
    const QString csv = PathOf("counts.csv"), png = PathOf("chart.png");
    window.WriteCounts(csv);
    EXPECT_EQ(ReadWholeFile(csv), HistogramCsv(ShownCounts(whole_)).toUtf8());
    window.WriteChart(png);
    TBitmap chart;
    ReadPictureFile(png, chart);
    EXPECT_EQ(chart.Width(), window.Chart().width());
    EXPECT_EQ(chart.Height(), window.Chart().height());
}

TEST_F(HistogramWindowTest, TheStatusBarShowsThePixelUnderThePointerAtEveryView)
{
    TStatusBar& bar = *main_->StatusBar2;
    const int height = bar.height();
    const struct {
        const char* view;
        std::function<void()> set;
        double x, y;
        int px, py;
    } views[] = {
        {"100 %", [&] { document_->SetZoomLevel(0); }, 7, 5, 7, 5},
        {"magnifier step 1", [&] { document_->SetZoomLevel(1); }, 10, 5, 7, 3},
        {"50 %", [&] { document_->SetReducedView(1, 2); }, 7.5, 5, 15, 10},
        {"12.5 %", [&] { document_->SetReducedView(1, 8); }, 3, 2, 24, 16},
    };
    // Each view maps the pointer to a picture pixel: at magnifier step 1, (10, 5) goes to (7, 3);
    // at 50 %, (7.5, 5) goes to (15, 10); at 12.5 %, (3, 2) goes to (24, 16).
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        v.set();
        main_->Tools().MouseMove(*document_, 0, v.x, v.y);
        const TColor p = picture_.Canvas()->Pixel(v.px, v.py);
        // Red is unpacked from the low byte of TColor, green from the next byte and blue from the
        // third.
        EXPECT_EQ(bar.PanelText(4), QString("红 %1  绿 %2  蓝 %3  灰度 %4")
                                        .arg(p & 0xFF)
                                        .arg((p >> 8) & 0xFF)
                                        .arg((p >> 16) & 0xFF)
                                        .arg(GreyLevel(p)));
        EXPECT_EQ(bar.PanelText(2), QString("X: %1").arg(v.px));
    }
    // Beside the picture nothing is shown; the picked colour's panel keeps
    // its text, and the bar its height.
    main_->Tools().MouseMove(*document_, 0, 1000, 1000);
    EXPECT_EQ(bar.PanelText(4), " ");
    EXPECT_EQ(bar.PanelText(1), "RGB:(255,255,255)");
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.height(), height);
}
