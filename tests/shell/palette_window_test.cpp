// The palette's window in the workspace, driven through the window system's
// delivery as a user's mouse drives it: its close box and minimised title
// bar, a maximised document, and its place as the workspace changes.
#include "tests/shell/main_window_fixture.h"

#include "core/tool_window.h"
#include "tests/support/pictures.h"
#include "tools/tool_palette.h"
#include "tools/tool_table.h"

#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

class PaletteWindow : public MainWindowFixture {
protected:
    QMdiSubWindow& Frame() const { return *qobject_cast<QMdiSubWindow*>(main_->Palette->parentWidget()); }
    QWindow* Screen() const { return main_->windowHandle(); }
    // The middle of a widget, in the main window.
    QPoint MiddleOf(const QWidget& widget) const { return widget.mapTo(main_.get(), widget.rect().center()); }
    // The middle of a box (or the label) on a sub-window's title bar, in
    // the main window.
    QPoint OnTitleBar(const QMdiSubWindow& window, QStyle::SubControl box) const
    {
        QStyleOptionTitleBar option;
        option.initFrom(&window);
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = window.windowFlags();
        option.titleBarState = window.windowState();
        option.rect = QRect(0, 0, window.width(), window.contentsMargins().top());
        const QRect rect = window.style()->subControlRect(QStyle::CC_TitleBar, &option, box, &window);
        return window.mapTo(main_.get(), rect.center());
    }
    // The pointer comes to the box over two moves, as a user's does: the
    // title bar notes the box under it only on a move that starts away from
    // where a drag of the window would begin.
    void ClickTitleBar(const QMdiSubWindow& window, QStyle::SubControl box)
    {
        const QPoint at = OnTitleBar(window, box);
        QTest::mouseMove(Screen(), at + QPoint(1, 0));
        QTest::mouseMove(Screen(), at);
        QTest::mouseClick(Screen(), Qt::LeftButton, {}, at);
    }
    // The title bars of the palette's and the workspace's other windows lie
    // in the workspace's viewport, which the scroll bars do not cover.
    QRect Workspace() const { return main_->ClientArea->viewport()->rect(); }
    bool Above(const QMdiSubWindow& upper, const QMdiSubWindow& lower) const
    {
        const QList<QMdiSubWindow*> stack = main_->ClientArea->subWindowList(QMdiArea::StackingOrder);
        return stack.indexOf(&upper) > stack.indexOf(&lower);
    }
};

TEST_F(PaletteWindow, ItsCloseBoxMinimisesItAndItsTitleBarRestoresIt)
{
    const QPointer<TForm3> palette = main_->Palette;
    QMdiSubWindow& frame = Frame();
    const QRect docked = frame.geometry();
    const struct {
        const char* way;
        std::function<void()> restore;
    } restorations[] = {
        {"its restore box", [&] { ClickTitleBar(frame, QStyle::SC_TitleBarNormalButton); }},
        {"a double click on its title",
         [&] { QTest::mouseDClick(Screen(), Qt::LeftButton, {}, OnTitleBar(frame, QStyle::SC_TitleBarLabel)); }},
    };
    for (const auto& r : restorations) {
        SCOPED_TRACE(r.way);
        ClickTitleBar(frame, QStyle::SC_TitleBarCloseButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(palette.isNull());
        ASSERT_TRUE(frame.isMinimized());
        EXPECT_TRUE(frame.isVisible());
        EXPECT_TRUE(Workspace().contains(frame.geometry()));
        r.restore();
        EXPECT_FALSE(frame.isMinimized());
        EXPECT_EQ(frame.geometry(), docked);
        EXPECT_TRUE(palette->isVisible());
    }
    // The documents still report to it, minimised or not.
    ClickTitleBar(frame, QStyle::SC_TitleBarCloseButton);
    NewCanvas("20", "10");
    Click("N31");
    EXPECT_EQ(palette->ListBox1->count(), 2);
}

TEST_F(PaletteWindow, AMaximisedDocumentStaysMaximisedAndActiveWhateverIsDoneOnThePalette)
{
    NewCanvas("200", "150");
    QMdiSubWindow& document = *WindowOf(0);
    QTest::mouseDClick(Screen(), Qt::LeftButton, {}, OnTitleBar(document, QStyle::SC_TitleBarLabel));
    ASSERT_TRUE(document.isMaximized());
    const QString title = main_->windowTitle();
    ASSERT_EQ(title, "QUORREL图像处理 - [新建]");
    QMdiSubWindow& frame = Frame();
    TForm3& palette = *main_->Palette;

    const struct {
        const char* action;
        std::function<void()> act;
        std::function<void()> check;   // what the action itself does
    } actions[] = {
        {"画点", [&] { QTest::mouseClick(Screen(), Qt::LeftButton, {}, MiddleOf(*palette.SpeedButton1)); },
         [&] {
             EXPECT_EQ(Shared().CurrentTool(), ToolPoint);
             EXPECT_TRUE(palette.SpeedButton1->isChecked());
         }},
        {"the history list",
         [&] { QTest::mouseClick(Screen(), Qt::LeftButton, {}, MiddleOf(*palette.ListBox1->viewport())); }, [] {}},
        {"its title bar", [&] { ClickTitleBar(frame, QStyle::SC_TitleBarLabel); }, [] {}},
        {"its close box", [&] { ClickTitleBar(frame, QStyle::SC_TitleBarCloseButton); },
         [&] { EXPECT_TRUE(frame.isMinimized()); }},
        {"its restore box", [&] { ClickTitleBar(frame, QStyle::SC_TitleBarNormalButton); },
         [&] { EXPECT_FALSE(frame.isMinimized()); }},
        {"橡皮擦", [&] { QTest::mouseClick(Screen(), Qt::LeftButton, {}, MiddleOf(*palette.SpeedButton8)); },
         [&] { EXPECT_EQ(Shared().CurrentTool(), ToolEraser); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.action);
        a.act();
        a.check();
        EXPECT_TRUE(document.isMaximized());
        EXPECT_FALSE(frame.isMaximized());
        EXPECT_TRUE(Above(frame, document));
        EXPECT_EQ(main_->windowTitle(), title);
        EXPECT_EQ(Shared().ActiveSlot, 0);
    }
    // The menu's commands act on the maximised document.
    Click("N31");
    const HistoryRing& history = Shared().DocumentWindows(0)->Document().History;
    EXPECT_EQ(history.HistoryLabels[history.HistoryCurrent], "图像反相");

    // Closing the maximised document, the last, leaves the palette as it was.
    document.showNormal();
    ClickTitleBar(document, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(document.isMaximized());
    const QRect docked = frame.geometry();
    ui_->BoxAnswers.push_back(IDNO);
    document.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Shared().OpenDocumentCount(), 0);
    EXPECT_FALSE(frame.isMaximized());
    EXPECT_EQ(frame.geometry(), docked);
    EXPECT_EQ(main_->windowTitle(), "QUORREL图像处理");
}

TEST(ToolWindowPlace, ADockedWindowFollowsItsEdgesAndEveryWindowStaysInside)
{
    // A 120 x 490 window in a workspace that was 700 x 600.
    const QSize former(700, 600);
    const struct {
        const char* what;
        QPoint at;
        QSize workspace;
        QPoint placed;
    } places[] = {
        {"an empty workspace docks it at the bottom right", {0, 0}, {700, 600}, {580, 110}},
        {"docked at both edges, the workspace narrowed by a scroll bar", {580, 110}, {686, 600}, {566, 110}},
        {"docked at both edges, the workspace wider and lower", {580, 110}, {900, 700}, {780, 210}},
        {"docked at the right edge only", {580, 50}, {800, 500}, {680, 10}},
        {"away from the edges, still inside", {300, 50}, {800, 700}, {300, 50}},
        {"away from the edges, the workspace shrinks past it", {300, 50}, {350, 500}, {230, 10}},
        {"a workspace lower than the window: its top stays inside", {580, 110}, {480, 360}, {360, 0}},
        {"a workspace narrower than the window: its left stays inside", {580, 110}, {100, 700}, {0, 210}},
    };
    for (const auto& p : places) {
        const QRect window(p.at, QSize(120, 490));
        EXPECT_EQ(DockedPosition(window, p.at == QPoint(0, 0) ? QSize(0, 0) : former, p.workspace), p.placed)
            << p.what;
    }
}

TEST_F(PaletteWindow, ItStaysInsideTheWorkspaceClearOfTheScrollBarsAndReachableWhenTheMainWindowShrinks)
{
    const QMdiSubWindow& frame = Frame();
    const auto docked = [&] {
        EXPECT_EQ(frame.geometry().bottomRight(), Workspace().bottomRight());
    };
    docked();
    // Pictures larger than the workspace bring both scroll bars, which
    // narrow it and make it lower.
    TBitmap big;
    MakeVariedPicture(big, 900, 800);
    main_->OpenPicture(big, "big");
    main_->OpenPicture(big, "big");
    QCoreApplication::processEvents();
    ASSERT_TRUE(main_->ClientArea->verticalScrollBar()->isVisible());
    ASSERT_TRUE(main_->ClientArea->horizontalScrollBar()->isVisible());
    docked();
    // A small main window: the palette keeps its title bar and tools in
    // sight; its lower part lies within the scroll bar's reach.
    main_->resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.x() + frame.width(), Workspace().width());
    EXPECT_EQ(frame.y(), 0);
    EXPECT_TRUE(Workspace().contains(frame.mapTo(main_->ClientArea->viewport(),
                                                 main_->Palette->SpeedButton9->geometry().bottomRight())));
    main_->resize(738, 632);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.x() + frame.width(), Workspace().width());
}

}  // namespace
