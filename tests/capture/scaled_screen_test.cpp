// A screen with a scale factor of 2: run with QT_SCALE_FACTOR=2 on the
// 1280 x 1024 X server of the capture tests, where windows see a 640 x 512
// screen. Captures keep the screen's own pixels, the region overlay shows
// the screen at its true size, the main window and the palette fit on the
// screen, and drawing lands under the pointer. Mouse events come as the X
// server sends them, at screen pixels, which are half points of the windows.
#include "platform/screen_pixels.h"
#include "platform/status_bar.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/pictures.h"
#include "tools/tool_controller.h"
#include "tools/tool_palette.h"
#include "tools/tool_table.h"

#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <functional>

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

TEST_F(ScaledScreen, TheMainWindowAndTheWholePaletteFitOnTheScreen)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(free.contains(main_->frameGeometry()));
    EXPECT_EQ(main_->size(), QSize(738, 632).boundedTo(free.size()));
    // The whole palette lies in the workspace, its history list shortened:
    // nothing to scroll to.
    const QWidget& frame = *main_->Palette->parentWidget();
    EXPECT_TRUE(main_->ClientArea->viewport()->rect().contains(frame.geometry()));
    EXPECT_FALSE(main_->ClientArea->verticalScrollBar()->isVisible());
    for (const QWidget* part : {static_cast<const QWidget*>(main_->Palette->SpeedButton9),
                                static_cast<const QWidget*>(main_->Palette->ListBox1),
                                static_cast<const QWidget*>(main_->Palette->ProgressBar1)})
        EXPECT_TRUE(free.contains(QRect(part->mapToGlobal(QPoint(0, 0)), part->size())));
    EXPECT_GE(main_->Palette->ListBox1->height(), 40);
}

TEST_F(ScaledScreen, ThePictureCellUnderThePointerIsTheOneDrawnAndReportedAtEveryView)
{
    NewCanvas("200", "150");
    TForm2& document = *Shared().ActiveDocument();
    QWindow& screen = *main_->windowHandle();
    QTest::mouseClick(&screen, Qt::LeftButton, {},
                      main_->Palette->SpeedButton1->mapTo(main_.get(), QPoint(16, 16)));   // 画点
    ASSERT_EQ(Shared().CurrentTool(), ToolPoint);
    // Device offsets from the picture's corner. With the magnifier a screen
    // pixel is (5 - level) / 10 of a picture pixel, and a position whose
    // product is a whole number n > 0 falls to n - 1, as the magnifier's
    // factor lies a hair below its decimal value; at 50 % a screen pixel is
    // a picture pixel.
    const auto magnified = [](int level) {
        return [level](int d) { return d * (5 - level) % 10 == 0 && d > 0 ? d * (5 - level) / 10 - 1 : d * (5 - level) / 10; };
    };
    const QPoint offsets[] = {{0, 0}, {3, 3}, {21, 10}, {11, 141}, {57, 103}, {199, 147}};
    const struct {
        const char* view;
        std::function<void()> choose;
        std::function<int(int)> under;
    } views[] = {
        {"100%", [&] { document.SetZoomLevel(0); }, [](int d) { return d / 2; }},
        {"125%", [&] { document.SetZoomLevel(1); }, magnified(1)},
        {"250%", [&] { document.SetZoomLevel(3); }, magnified(3)},
        {"50%", [&] { Click("Zoom50"); }, [](int d) { return d; }},
    };
    TColor colour = 0x102030;
    for (const auto& v : views) {
        v.choose();
        QCoreApplication::processEvents();
        // The picture's top left corner in screen pixels.
        const QPoint corner = document.PictureView().mapToGlobal(QPoint(0, 0)) * 2;
        std::vector<TColor> before = PixelsOf(document.Document().ShownBitmap());
        for (const QPoint& offset : offsets) {
            SCOPED_TRACE(QString("%1 at %2,%3").arg(v.view).arg(offset.x()).arg(offset.y()).toStdString());
            const QPoint under(v.under(offset.x()), v.under(offset.y()));
            // Each click draws in a colour of its own.
            colour += 0x201008;
            Shared().Drawing.LineColor = colour;
            AtScreenPixel(screen, QEvent::MouseMove, corner + offset, Qt::NoButton);
            EXPECT_EQ(main_->StatusBar2->PanelText(2), QString("X: %1").arg(under.x()));
            EXPECT_EQ(main_->StatusBar2->PanelText(3), QString("Y: %1").arg(under.y()));
            ClickAtScreenPixel(screen, corner + offset);
            const std::vector<TColor> after = PixelsOf(document.Document().ShownBitmap());
            std::vector<QPoint> drawn;
            for (int i = 0; i < int(after.size()); ++i)
                if (after[i] != before[i])
                    drawn.push_back({i % 200, i / 200});
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0], under);
            // The view shows the drawn pixel at the screen pixel clicked.
            const QImage view = document.PictureView().grab().toImage();
            EXPECT_EQ(view.pixel(offset), qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)));
            before = after;
        }
    }
}

TEST_F(ScaledScreen, ALineStartsAtThePictureCellOfItsPress)
{
    NewCanvas("200", "150");
    TForm2& document = *Shared().ActiveDocument();
    QWindow& screen = *main_->windowHandle();
    main_->Tools().Choose(ToolLine);
    const QPoint corner = document.PictureView().mapToGlobal(QPoint(0, 0)) * 2;
    AtScreenPixel(screen, QEvent::MouseButtonPress, corner + QPoint(11, 141), Qt::LeftButton, Qt::LeftButton);
    AtScreenPixel(screen, QEvent::MouseMove, corner + QPoint(61, 141), Qt::LeftButton);
    AtScreenPixel(screen, QEvent::MouseButtonRelease, corner + QPoint(61, 141), Qt::NoButton, Qt::LeftButton);
    const TCanvas& canvas = *document.Document().ShownBitmap().Canvas();
    // From (5, 70) to (30, 70), the end left out.
    EXPECT_EQ(canvas.Pixel(4, 70), clWhite);
    for (int x = 5; x < 30; ++x)
        EXPECT_EQ(canvas.Pixel(x, 70), clBlack) << x;
    EXPECT_EQ(canvas.Pixel(30, 70), clWhite);
    EXPECT_EQ(canvas.Pixel(5, 71), clWhite);
}

}  // namespace
