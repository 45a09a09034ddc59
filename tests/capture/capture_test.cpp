// Screen capture on a real X server: a known pattern on the screen, the
// whole screen, a dragged region, and the main window's state afterwards.
#include "platform/screen.h"
#include "platform/screen_pixels.h"
#include "shell/capture_overlay.h"
#include "shell/screen_capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/pictures.h"

#include <QGuiApplication>
#include <QTest>

namespace {

TEST_F(Capture, TheWholeScreenBecomesADocumentWithThePatternInIt)
{
    // At the default place, the pattern's pixel (5, 5) is screen pixel (1005, 805). The blue
    // square covers 1040 to 1059 across and 830 to 849 down, so (1050, 840) is blue and (1098,
    // 878) is red.
    PatternWindow pattern;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pattern));
    // The short wait lets the pattern's painting reach the screen before it is read.
    QTest::qWait(100);
    // False answers the settings with an immediate capture, without minimising.
    ChooseInSettings(false);
    Click("N62");
    TForm2* document = CapturedDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(QSize(document->Document().ImageWidth, document->Document().ImageHeight), ScreenPixels());
    const TCanvas& canvas = *document->Document().ShownBitmap().Canvas();
    EXPECT_EQ(canvas.Pixel(1005, 805), PackColor(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(1050, 840), PackColor(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(1098, 878), PackColor(255, 0, 0));
    EXPECT_EQ(document->Document().History.ListLines(), QStringList{"→打开"});
}

TEST_F(Capture, ADraggedRegionIsCopiedFromTheScreenAsItWasAndTheReleasePositionIsIgnored)
{
    PatternWindow pattern;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pattern));
    QTest::qWait(100);
    TBitmap before;
    // The screen is copied before the overlay appears, as the reference for both the band check
    // and the captured pixels.
    Screen::CopyScreen(before);
    ChooseInSettings(false);
    int cursorWhileDragging = 0;
    bool bandDrawn = false;
    ui_->DialogActions.push_back([&](QDialog& dialog) {
        // The cursor is read inside the dialog action, while the overlay is up.
        cursorWhileDragging = Screen::Cursor();
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(1100, 860));
        QTest::mouseMove(&dialog, QPoint(1050, 830));
        QTest::mouseMove(&dialog, QPoint(900, 710));
        // (950, 710) lies on the band's top edge, between 900 and 1100 at y 710. A pixel there
        // that differs from the earlier screen copy shows the band was drawn.
        bandDrawn = dialog.grab().toImage().pixel(950, 710) != QColor(before.Canvas()->Pixel(950, 710)).rgb();
        // The release at (3, 4) is far from the last move. The region must still end at (900,
        // 710).
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(3, 4));
    });
    Click("N63");
    TForm2* document = CapturedDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cursorWhileDragging, Screen::crCross);
    EXPECT_EQ(Screen::Cursor(), Screen::crDefault);
    // From (900, 710) to (1100, 860): 200 x 150, the rubber band not in it.
    ASSERT_EQ(document->Document().ImageWidth, 200);
    ASSERT_EQ(document->Document().ImageHeight, 150);
    // A grid of every 7th row and 9th column samples the region.
    for (int y = 0; y < 150; y += 7)
        for (int x = 0; x < 200; x += 9)
            ASSERT_EQ(document->Document().ShownBitmap().Canvas()->Pixel(x, y), before.Canvas()->Pixel(900 + x, 710 + y))
                << x << "," << y;
    EXPECT_TRUE(bandDrawn);
}

TEST_F(Capture, AClickWithoutADragMakesNoDocument)
{
    ChooseInSettings(false);
    ui_->DialogActions.push_back([](QDialog& dialog) {
        // A press and release at the same point give an empty region.
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(300, 200));
    });
    Click("N63");
    EXPECT_EQ(DocumentWindowCount(), 0);
    EXPECT_TRUE(ui_->Errors.empty());
    EXPECT_TRUE(ui_->Boxes.empty());
}

TEST_F(Capture, EscOnTheOverlayCapturesNothingAfterAnEarlierRegion)
{
    ChooseInSettings(false);
    ui_->DialogActions.push_back([](QDialog& dialog) {
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(&dialog, QPoint(200, 150));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(200, 150));
    });
    Click("N63");
    // This earlier capture proves a region works before the cancelled ones are tried.
    ASSERT_EQ(DocumentWindowCount(), 1);
    // Esc in the middle of a drag, and a right click.
    ChooseInSettings(false);
    ui_->DialogActions.push_back([](QDialog& dialog) {
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(&dialog, QPoint(300, 250));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Esc must also release the mouse grab taken by the press.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    });
    Click("N63");
    ChooseInSettings(false);
    ui_->DialogActions.push_back([](QDialog& dialog) {
        // A right click closes the overlay without capturing.
        QTest::mouseClick(&dialog, Qt::RightButton, {}, QPoint(100, 100));
        EXPECT_FALSE(dialog.isVisible());
    });
    Click("N63");
    EXPECT_EQ(DocumentWindowCount(), 1);
    EXPECT_EQ(Screen::Cursor(), Screen::crDefault);
    EXPECT_TRUE(main_->isVisible());
}

TEST_F(Capture, AfterMinimisingTheMainWindowIsBackInItsNormalStateAndNotInThePicture)
{
    // The frame is taken before the capture minimises the window.
    const QRect frame = main_->geometry();
    ChooseInSettings(true);
    Click("N62");
    TForm2* document = CapturedDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(main_->windowState(), Qt::WindowNoState);
    // The screen behind the main window is the plain root window, so the
    // middle of where the frame was holds no trace of the menu or the tool bar.
    const TCanvas& canvas = *document->Document().ShownBitmap().Canvas();
    const TColor corner = canvas.Pixel(frame.left() + 5, frame.top() + 5);
    EXPECT_EQ(canvas.Pixel(frame.center().x(), frame.top() + 10), corner);
    EXPECT_EQ(canvas.Pixel(frame.center().x(), frame.center().y()), corner);
}

TEST_F(Capture, CancellingTheSettingsCapturesNothing)
{
    Click("N62");   // no answer queued: the dialog is closed unanswered
    EXPECT_EQ(DocumentWindowCount(), 0);
    EXPECT_EQ(ui_->DialogTitles, std::vector<QString>{"截取设置"});
}

class UnreadableScreen : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The fixture only sets up on the minimal platform. TearDown repeats the check, so a
        // skipped test does not tear down a window that was never set up.
        if (QGuiApplication::platformName() != "minimal")
            GTEST_SKIP() << "runs on the minimal platform, which cannot read the screen";
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        if (QGuiApplication::platformName() != "minimal")
            return;
        MainWindowFixture::TearDown();
    }};

TEST_F(UnreadableScreen, TheErrorIsShownAndEverythingIsPutBack)
{
    for (const char* item : {"N62", "N63"}) {
        SCOPED_TRACE(item);
        ui_->Errors.clear();
        // Choosing to minimise means a failed read must also restore the main window, which the
        // state checks below confirm.
        ui_->DialogActions.push_back([](QDialog& dialog) {
            auto& settings = dynamic_cast<TForm16&>(dialog);
            settings.RadioButton2->setChecked(true);
            settings.Button1->click();
        });
        Click(item);
        ASSERT_EQ(ui_->Errors.size(), 1u);
        EXPECT_TRUE(ui_->Errors[0].Message.startsWith("无法读取屏幕")) << ui_->Errors[0].Message.toStdString();
        EXPECT_EQ(DocumentWindowCount(), 0);
        EXPECT_TRUE(main_->isVisible());
        EXPECT_EQ(main_->windowState(), Qt::WindowNoState);
        EXPECT_EQ(Screen::Cursor(), Screen::crDefault);
    }
}

}  // namespace
