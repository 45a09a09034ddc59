// Views below 100 % and fitted to the window, driven through the window
// system's delivery: every tool acts on the picture pixel the view shows
// under the pointer, and the view, the marquee and the paste layer lie where
// the picture's pixels are.
#include "tests/shell/main_window_fixture.h"

#include "platform/status_bar.h"
#include "tests/support/pictures.h"
#include "tools/tool_controller.h"
#include "tools/tool_palette.h"
#include "tools/tool_table.h"

#include <QMdiArea>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>

namespace {

constexpr int PictureWidth = 301;   // odd both ways
constexpr int PictureHeight = 207;

// Flat 8 x 8 blocks, so that a reduced view, which averages, shows each
// block's own colour inside it.
TColor BlockColour(int x, int y)
{
    const int bx = x / 8, by = y / 8;
    return PackColor(bx * 37 % 256, by * 53 % 256, (bx * 11 + by * 17) % 256);
}

class ZoomedOutViews : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MakePicture(picture_, PictureWidth, PictureHeight, BlockColour);
        main_->OpenPicture(picture_, "blocks");
        document_ = Shared().ActiveDocument();
    }
    QWindow* Screen() const { return main_->windowHandle(); }
    QPoint OnScreen(const QPoint& view) const { return document_->PictureView().mapTo(main_.get(), view); }
    // The picture pixel that view coordinate c shows: c over the view's
    // scale, rounded down.
    int Under(int c) const { return c * scale_.height() / scale_.width(); }
    QPoint Under(const QPoint& view) const { return {Under(view.x()), Under(view.y())}; }
    int Shown(int size) const { return size * scale_.width() / scale_.height(); }
    void Choose(QToolButton* button) { QTest::mouseClick(Screen(), Qt::LeftButton, {}, button->mapTo(main_.get(), QPoint(16, 16))); }

    TBitmap picture_;
    TForm2* document_ = nullptr;
    QSize scale_;   // the view's scale, width over height
};

TEST_F(ZoomedOutViews, EveryToolActsOnThePixelTheViewShowsUnderThePointer)
{
    const struct {
        const char* view;
        std::function<void()> choose;
        QSize scale;
        QSize panel;
        QString shown;
    } views[] = {
        {"50%", [this] { Click("Zoom50"); }, {1, 2}, {150, 103}, "50%"},
        {"25%", [this] { Click("Zoom25"); }, {1, 4}, {75, 51}, "25%"},
        // A window narrower than the picture and tall: the width sets the
        // scale, 160 / 301.
        {"fitted", [this] {
             document_->resize(160, 400);
             Click("ZoomToFit");
         }, {160, PictureWidth}, {160, 110}, "53.2%"},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        scale_ = v.scale;
        Click("Zoom100");
        document_->Document().Fill(picture_);
        Choose(main_->Palette->SpeedButton4);
        v.choose();
        QCoreApplication::processEvents();
        ASSERT_EQ(document_->PanelSize(), v.panel);
        EXPECT_EQ(main_->StatusBar2->PanelText(0), v.shown);
        const QImage shown = document_->PictureView().grab().toImage();
        ASSERT_EQ(shown.size(), v.panel);

        // The view shows each picture pixel's block where the tools find it
        // (near a block's edge a reduced view may show its neighbour).
        int compared = 0;
        for (int y = 0; y < v.panel.height(); y += 3)
            for (int x = 0; x < v.panel.width(); x += 5) {
                const QPoint p = Under(QPoint(x, y));
                if (p.x() % 8 < 2 || p.x() % 8 > 5 || p.y() % 8 < 2 || p.y() % 8 > 5)
                    continue;
                const TColor c = BlockColour(p.x(), p.y());
                ASSERT_EQ(shown.pixel(x, y), qRgb(RedOf(c), GreenOf(c), BlueOf(c))) << x << "," << y;
                ++compared;
            }
        EXPECT_GT(compared, 50);

        // Pointer position on the status bar, whatever the tool.
        const QPoint hover(61, 43);
        QTest::mouseMove(Screen(), OnScreen(hover));
        EXPECT_EQ(main_->StatusBar2->PanelText(2), QString("X: %1").arg(Under(hover.x())));
        EXPECT_EQ(main_->StatusBar2->PanelText(3), QString("Y: %1").arg(Under(hover.y())));

        // The colour picker and the point tool.
        Choose(main_->Palette->SpeedButton9);
        const QPoint pick(23, 31);
        QTest::mouseClick(Screen(), Qt::LeftButton, {}, OnScreen(pick));
        EXPECT_EQ(Shared().Drawing.PickedColor, BlockColour(Under(pick.x()), Under(pick.y())));
        Choose(main_->Palette->SpeedButton1);
        Shared().Drawing.LineColor = 0x123456;
        const QPoint dot(47, 13);
        const std::vector<TColor> before = PixelsOf(document_->Document().ShownBitmap());
        QTest::mouseClick(Screen(), Qt::LeftButton, {}, OnScreen(dot));
        std::vector<TColor> expected = before;
        expected[Under(dot.y()) * PictureWidth + Under(dot.x())] = 0x123456;
        EXPECT_EQ(PixelsOf(document_->Document().ShownBitmap()), expected);

        // A selection dragged over the view: the marquee's corners, mapped.
        Choose(main_->Palette->SpeedButton6);
        const QPoint from(9, 7), to(53, 41);
        QTest::mousePress(Screen(), Qt::LeftButton, {}, OnScreen(from));
        QTest::mouseMove(Screen(), OnScreen(to));
        QTest::mouseRelease(Screen(), Qt::LeftButton, {}, OnScreen(to));
        const TSelection& selection = Shared().Selection();
        EXPECT_EQ(QRect(QPoint(selection.SelLeft, selection.SelTop), QPoint(selection.SelRight, selection.SelBottom)),
                  QRect(Under(from), Under(to)));
        EXPECT_EQ(document_->Marquee().Box(), QRectF(from, QSizeF(to.x() - from.x(), to.y() - from.y())));

        // Copied and pasted, the layer shows at the view's scale; merged, it
        // lands where its top left corner lay over the picture.
        document_->N4Click();   // the marquee menu's 复制
        ASSERT_EQ(Shared().Clipboard.Picture.Width(), Under(to.x()) - Under(from.x()));
        Click("N49");
        const QSize block(Shared().Clipboard.Picture.Width(), Shared().Clipboard.Picture.Height());
        EXPECT_EQ(document_->PasteLayer().size(), QSize(Shown(block.width()), Shown(block.height())));
        const QPoint grab(2, 2), drop(31, 19);
        QTest::mousePress(Screen(), Qt::LeftButton, {}, document_->PasteLayerView().mapTo(main_.get(), grab));
        QTest::mouseMove(Screen(), OnScreen(drop));
        QTest::mouseRelease(Screen(), Qt::LeftButton, {}, OnScreen(drop));
        const QPoint corner = document_->PasteLayer().pos();
        EXPECT_EQ(corner, drop - grab);
        const std::vector<TColor> beforeMerge = PixelsOf(document_->Document().ShownBitmap());
        Click("N59");
        const QPoint at = Under(corner);
        for (const QPoint& offset : {QPoint(0, 0), QPoint(block.width() - 1, block.height() - 1)}) {
            const QPoint p = at + offset;
            if (p.x() < PictureWidth && p.y() < PictureHeight)
                EXPECT_EQ(document_->Document().ShownBitmap().Canvas()->Pixel(p.x(), p.y()),
                          beforeMerge[(Under(from.y()) + offset.y()) * PictureWidth + Under(from.x()) + offset.x()]);
        }
        Choose(main_->Palette->SpeedButton4);
    }
}

TEST_F(ZoomedOutViews, ViewsChangeOnlyTheViewAndTheMagnifierAndActualSizeLeaveThem)
{
    Click("Zoom12");
    EXPECT_EQ(document_->PanelSize(), QSize(37, 25));
    EXPECT_EQ(main_->StatusBar2->PanelText(0), "12.5%");
    EXPECT_EQ(document_->ZoomLevel, 0);
    EXPECT_EQ(PixelsOf(document_->Document().ShownBitmap()), PixelsOf(picture_));
    // The magnifier's first step in is its own 125 %.
    main_->Tools().Choose(ToolZoomIn);
    QTest::mouseClick(Screen(), Qt::LeftButton, {}, OnScreen({5, 5}));
    EXPECT_EQ(document_->ZoomLevel, 1);
    EXPECT_EQ(document_->PanelSize(), QSize(376, 258));
    EXPECT_EQ(main_->StatusBar2->PanelText(0), "125%");
    Click("Zoom50");
    EXPECT_EQ(document_->ZoomLevel, 0);
    document_->N1Click();   // 原始大小
    EXPECT_EQ(document_->PanelSize(), QSize(PictureWidth, PictureHeight));
    EXPECT_EQ(main_->StatusBar2->PanelText(0), "100%");
    // A window larger than the picture: fitting shows it at 100 %.
    document_->resize(600, 500);
    Click("ZoomToFit");
    EXPECT_EQ(document_->PanelSize(), QSize(PictureWidth, PictureHeight));
}

}  // namespace
