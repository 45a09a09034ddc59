// A screen with a scale factor of 2: run with QT_SCALE_FACTOR=2 on the
// 1280 x 1024 X server of the capture tests, where windows see a 640 x 512
// screen. Captures keep the screen's own pixels, the region overlay shows
// the screen at its true size, the main window and the palette fit on the
// screen, and drawing lands under the pointer. Mouse events come as the X
// server sends them, at screen pixels, which are half points of the windows.
#include "platform/screen_pixels.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/pictures.h"
#include "tools/tool_palette.h"
#include "tools/tool_table.h"

#include <QMdiArea>
#include <QTest>
#include <QWindow>

namespace {

class ScaledScreen : public Capture {
protected:
    void SetUp() override
    {
        if (qgetenv("QT_SCALE_FACTOR") != "2")
            GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2, which its test command sets";
        Capture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 640, 512));
    }
    // A mouse event at a pixel of the screen, delivered to the window as
    // the window system delivers it.
    void AtScreenPixel(QWindow& window, QEvent::Type type, const QPoint& pixel, Qt::MouseButtons held,
                       Qt::MouseButton button = Qt::NoButton)
    {
        const QPointF global = QPointF(pixel) / window.devicePixelRatio();
        time_ += 1000;   // never a double click
        qt_handleMouseEvent(&window, global - window.position(), global, held, button, type, {}, time_);
    }
    void ClickAtScreenPixel(QWindow& window, const QPoint& pixel)
    {
        AtScreenPixel(window, QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton);
        AtScreenPixel(window, QEvent::MouseButtonRelease, pixel, Qt::NoButton, Qt::LeftButton);
    }

    int time_ = 1000000000;   // after the test library's own events
};

// The pattern at (1000, 800) to (1199, 959) in screen pixels, its blue
// square at (1080, 860) to (1119, 899).
const QRect PatternPlace(500, 400, 100, 80);

TEST_F(ScaledScreen, TheWholeScreenIsCapturedInItsOwnPixels)
{
    PatternWindow pattern(PatternPlace);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pattern));
    QTest::qWait(100);
    ChooseInSettings(false);
    Click("N62");
    TForm2* document = CapturedDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(QSize(document->Document().ImageWidth, document->Document().ImageHeight), QSize(1280, 1024));
    const TCanvas& canvas = *document->Document().ShownBitmap().Canvas();
    const struct { QPoint pixel; TColor colour; } samples[] = {
        {{1001, 801}, PackColor(255, 0, 0)}, {{1079, 859}, PackColor(255, 0, 0)},
        {{1080, 860}, PackColor(0, 0, 255)}, {{1119, 899}, PackColor(0, 0, 255)},
        {{1120, 900}, PackColor(255, 0, 0)}, {{1199, 959}, PackColor(255, 0, 0)},
    };
    for (const auto& s : samples)
        EXPECT_EQ(canvas.Pixel(s.pixel.x(), s.pixel.y()), s.colour) << s.pixel.x() << "," << s.pixel.y();
}

TEST_F(ScaledScreen, ARegionIsCapturedExactlyAsDraggedAndAsTheOverlayShowsIt)
{
    PatternWindow pattern(PatternPlace);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pattern));
    QTest::qWait(100);
    TBitmap before;
    Screen::CopyScreen(before);
    ChooseInSettings(false);
    QRect overlayPlace;
    QImage shown;
    ui_->DialogActions.push_back([&](QDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        overlayPlace = dialog.geometry();
        shown = dialog.grab().toImage();
        // From (1101, 861) up and left to (901, 711).
        QWindow& overlay = *dialog.windowHandle();
        AtScreenPixel(overlay, QEvent::MouseButtonPress, {1101, 861}, Qt::LeftButton, Qt::LeftButton);
        AtScreenPixel(overlay, QEvent::MouseMove, {1051, 831}, Qt::LeftButton);
        AtScreenPixel(overlay, QEvent::MouseMove, {901, 711}, Qt::LeftButton);
        AtScreenPixel(overlay, QEvent::MouseButtonRelease, {901, 711}, Qt::NoButton, Qt::LeftButton);
    });
    Click("N63");
    // Over the whole screen, each screen pixel on its own pixel of the
    // screen: the pattern where it is.
    EXPECT_EQ(overlayPlace, QRect(0, 0, 640, 512));
    ASSERT_EQ(shown.size(), QSize(1280, 1024));
    const auto rgb = [](TColor colour) { return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)); };
    for (const QPoint& pixel : {QPoint(1001, 801), QPoint(1080, 860), QPoint(1119, 899), QPoint(1199, 959)})
        EXPECT_EQ(shown.pixel(pixel), rgb(before.Canvas()->Pixel(pixel.x(), pixel.y())))
            << pixel.x() << "," << pixel.y();
    // The picture is the dragged part of what the overlay showed.
    TForm2* document = CapturedDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(QSize(document->Document().ImageWidth, document->Document().ImageHeight), QSize(200, 150));
    for (int y = 0; y < 150; y += 4)
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ(rgb(document->Document().ShownBitmap().Canvas()->Pixel(x, y)), shown.pixel(901 + x, 711 + y))
                << x << "," << y;
}

TEST_F(ScaledScreen, TheMainWindowAndThePaletteFitOnTheScreen)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(free.contains(main_->frameGeometry()));
    EXPECT_EQ(main_->size(), QSize(738, 632).boundedTo(free.size()));
    // The palette's title bar and all its tools are on the screen; the
    // workspace's scroll bar reaches the rest.
    const QWidget& frame = *main_->Palette->parentWidget();
    const QRect titleBar(frame.mapToGlobal(QPoint(0, 0)), QSize(frame.width(), frame.contentsMargins().top()));
    EXPECT_TRUE(free.contains(titleBar));
    for (const QWidget* tool : {main_->Palette->SpeedButton4, main_->Palette->SpeedButton9})
        EXPECT_TRUE(free.contains(QRect(tool->mapToGlobal(QPoint(0, 0)), tool->size())));
    EXPECT_TRUE(main_->ClientArea->viewport()->rect().contains(frame.geometry().topRight()));
}

TEST_F(ScaledScreen, DrawingLandsInThePictureCellUnderThePointer)
{
    NewCanvas("200", "150");
    TForm2& document = *Shared().ActiveDocument();
    QWindow& screen = *main_->windowHandle();
    QTest::mouseClick(&screen, Qt::LeftButton, {},
                      main_->Palette->SpeedButton1->mapTo(main_.get(), QPoint(16, 16)));   // 画点
    ASSERT_EQ(Shared().CurrentTool(), ToolPoint);
    // The picture's top left corner in screen pixels; a picture pixel is
    // two screen pixels across.
    const QPoint corner = document.PictureView().mapToGlobal(QPoint(0, 0)) * 2;
    std::vector<TColor> before = PixelsOf(document.Document().ShownBitmap());
    for (const QPoint& offset : {QPoint(0, 0), QPoint(3, 3), QPoint(21, 10), QPoint(102, 57), QPoint(398, 298)}) {
        SCOPED_TRACE(QString("%1,%2").arg(offset.x()).arg(offset.y()).toStdString());
        ClickAtScreenPixel(screen, corner + offset);
        const std::vector<TColor> after = PixelsOf(document.Document().ShownBitmap());
        std::vector<QPoint> drawn;
        for (int i = 0; i < int(after.size()); ++i)
            if (after[i] != before[i])
                drawn.push_back({i % 200, i / 200});
        ASSERT_EQ(drawn.size(), 1u);
        // The cell under the pointer, or its neighbour: the picture's
        // events come at whole points, rounded from half points.
        const QPoint under(offset.x() / 2, offset.y() / 2);
        EXPECT_LE(std::abs(drawn[0].x() - under.x()), 1) << drawn[0].x();
        EXPECT_LE(std::abs(drawn[0].y() - under.y()), 1) << drawn[0].y();
        before = after;
    }
}

}  // namespace
