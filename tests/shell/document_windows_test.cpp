// Where new document windows go in the workspace, and the 窗口 menu that
// reaches every open document however the windows lie.
#include "tests/shell/main_window_fixture.h"

#include "core/document_pool.h"
#include "tests/support/pictures.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Open saves a varied picture as a BMP named after the current window count (0.bmp, 1.bmp, ...),
// queues that path as the file dialog's answer and opens it through the menu; processEvents lets
// the new window take its place before the caller measures it.
class DocumentWindows : public MainWindowFixture {
protected:
    // Opens a picture of the size through 打开... as a user does.
    void Open(int width, int height)
    {
        TBitmap picture;
        MakeVariedPicture(picture, width, height);
        const QString path = PathOf(QString("%1.bmp").arg(DocumentWindowCount()));
        picture.SaveToFile(path);
        ui_->FileAnswers.push_back(path);
        Click("N3");
        QCoreApplication::processEvents();
    }
    QRect TitleBarOf(int slot) const
    {
        // The title bar is the strip at the top of the subwindow, as wide as the frame and as tall
        // as the inner widget's y, which is everything above the document itself.
        return {WindowOf(slot)->pos(), QSize(WindowOf(slot)->width(), Shared().DocumentWindows(slot)->y())};
    }
    // Every window opened so far shows its title bar with its three boxes:
    // not under the palette, its right end inside the workspace, overlapping
    // no other title bar, and no later window covers it.
    void ExpectEveryTitleBarInSight(int count) const
    {
        const QRect palette = main_->Palette->parentWidget()->geometry();
        const QRect workspace = main_->ClientArea->viewport()->rect();
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(QString("window %1").arg(i).toStdString());
            const QRect titleBar = TitleBarOf(i);
            EXPECT_FALSE(titleBar.intersects(palette));
            EXPECT_GE(titleBar.top(), 0);
            EXPECT_LE(titleBar.bottom(), workspace.bottom());
            EXPECT_LE(titleBar.right(), workspace.right());
            // Only later windows are checked for covering, since each window opened afterwards may
            // lie over the earlier ones.
            for (int later = i + 1; later < count; ++later)
                EXPECT_FALSE(WindowOf(later)->geometry().intersects(titleBar)) << "covered by window " << later;
        }
    }
};

TEST_F(DocumentWindows, FourWidePicturesOpenedInTurnKeepEveryTitleBarInSight)
{
    // Both main-window sizes are run in one test, so each round closes its four windows and
    // flushes deferred deletes to start the next round from zero windows and from 0.bmp again.
    for (const QSize mainSize : {QSize(738, 632), QSize(1280, 1000)}) {
        SCOPED_TRACE(QString("main window %1 x %2").arg(mainSize.width()).arg(mainSize.height()).toStdString());
        main_->resize(mainSize);
        QCoreApplication::processEvents();
        for (int i = 0; i < 4; ++i)
            Open(640, 480);
        ASSERT_EQ(DocumentWindowCount(), 4);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(WindowOf(i)->size(), QSize(650, 508));
        ExpectEveryTitleBarInSight(4);
        for (int slot = 0; slot < 4; ++slot) {
            // Each close asks whether to save; one IDNO is queued per window, so nothing is
            // written.
            ui_->BoxAnswers.push_back(IDNO);
            WindowOf(slot)->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(DocumentWindowCount(), 0);
    }
}

TEST_F(DocumentWindows, PicturesOfEverySizeKeepTheirOwnSizeAndTheirTitleBarsInSight)
{
    const QSize pictures[] = {{640, 480}, {900, 800}, {900, 800}, {600, 200}, {200, 150}};
    for (int i = 0; i < int(std::size(pictures)); ++i) {
        Open(pictures[i].width(), pictures[i].height());
        // The sizes of the program's own rules.
        const DocumentPlacement rule = PlaceDocumentWindow(pictures[i].width(), pictures[i].height(), main_->width(),
                                                           main_->height(), main_->ClientArea->height());
        EXPECT_EQ(WindowOf(i)->size(), QSize(rule.Width, rule.Height));
    }
    ExpectEveryTitleBarInSight(int(std::size(pictures)));
}

TEST_F(DocumentWindows, TheWindowMenuListsEveryDocumentAndBringsTheChosenOneToTheFront)
{
    for (int i = 0; i < 4; ++i)
        Open(640, 480);
    // Four opens leave the last one, slot 3, active.
    ASSERT_EQ(Shared().ActiveSlot, 3);
    // Opened from the menu bar and chosen with the mouse, as a user does.
    QMenuBar& bar = *main_->menuBar();
    QAction* windowMenu = bar.actions().constLast();
    ASSERT_EQ(windowMenu->text(), "窗口");
    // The click point is mapped from the bar into the main window because the click is sent to the
    // main window's handle, not to the bar.
    QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {}, bar.mapTo(main_.get(), bar.actionGeometry(windowMenu).center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList listed;
    // Only checkable actions are document entries; the active one gets " *" appended here so the
    // expected list shows which is checked.
    for (const QAction* item : menu->actions())
        if (item->isCheckable())
            listed << QString("%1%2").arg(item->text(), item->isChecked() ? " *" : "");
    EXPECT_EQ(listed, QStringList({"1 " + PathOf("0.bmp"), "2 " + PathOf("1.bmp"), "3 " + PathOf("2.bmp"),
                                   "4 " + PathOf("3.bmp") + " *"}));
    // The four document entries are the menu's last four actions, so size() - 4 is the first
    // document.
    QAction* first = menu->actions()[menu->actions().size() - 4];
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(first).center());
    // Choosing the entry must close the popup, make slot 0 active and bring its window to the
    // front.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Shared().ActiveSlot, 0);
    EXPECT_EQ(FrontDocumentWindow(), WindowOf(0));
}

TEST_F(DocumentWindows, CascadeAndTileRestoreEveryDocumentAndKeepItInSight)
{
    for (int i = 0; i < 4; ++i)
        Open(300, 200);
    // One window is minimized and another moved to the top left, so the cascade has to restore the
    // first and place the second again.
    WindowOf(1)->showMinimized();
    WindowOf(2)->move(0, 0);
    Click("CascadeWindows");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(WindowOf(i)->isMinimized()) << i;
    ExpectEveryTitleBarInSight(4);

    // Tiling a maximized window must undo the maximize and give all four windows separate
    // rectangles inside the viewport, clear of the palette.
    WindowOf(3)->showMaximized();
    Click("TileWindows");
    const QRect palette = main_->Palette->parentWidget()->geometry();
    const QRect workspace = main_->ClientArea->viewport()->rect();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QRect window = WindowOf(i)->geometry();
        EXPECT_FALSE(WindowOf(i)->isMaximized());
        EXPECT_TRUE(workspace.contains(window));
        EXPECT_FALSE(window.intersects(palette));
        for (int other = i + 1; other < 4; ++other)
            EXPECT_FALSE(window.intersects(WindowOf(other)->geometry())) << other;
    }
}

TEST(NewWindowPlace, TheCascadeTakesTheFirstRowInSightAndGoesOnBelowWhenThereIsNone)
{
    // A 700 x 600 workspace, title bars 20 high, the palette docked at the
    // bottom right.
    const QSize workspace(700, 600);
    // The palette covers x 580..699 and y 110..599, down to the workspace's bottom right corner.
    const QRect palette(580, 110, 120, 490);
    const struct {
        const char* what;
        QRect window;
        int nextRow;
        QList<QRect> titleBars;
        QPoint placed;
        int row;
    } places[] = {
        {"the next row", {100, 0, 300, 200}, 2, {{100, 24, 300, 20}}, {100, 48}, 2},
        {"past the last row, back at the top", {100, 0, 300, 200}, 30, {}, {100, 0}, 0},
        {"a row taken by another title bar is passed", {100, 0, 300, 200}, 0, {{100, 0, 300, 20}}, {100, 24}, 1},
        {"a row where the window would cover a title bar is passed", {100, 0, 300, 200}, 1,
         {{150, 100, 300, 20}}, {100, 120}, 5},
        {"under the palette: moved left of it", {400, 0, 300, 200}, 10, {}, {280, 240}, 10},
        {"too wide to go left of the palette inside: its left end passes the edge", {44, 0, 650, 500}, 5,
         {{44, 0, 650, 20}, {44, 100, 650, 20}}, {-70, 120}, 5},
        {"no row keeps the others in sight: its own title bar overlaps none",
         {0, 0, 500, 600}, 1, {{0, 0, 500, 20}, {0, 580, 500, 20}}, {0, 24}, 1},
        {"no row at all: on below the workspace", {0, 0, 500, 600}, 0,
         {{0, 0, 500, 20}, {0, 20, 500, 570}}, {0, 600}, 25},
    };
    for (const auto& p : places) {
        // Each place's y is its row times 24: row 1 at 24, row 5 at 120, row 10 at 240, row 25 at
        // 600. A window at x 400, 300 wide, would reach 699 and overlap the palette, so it moves
        // to 580 - 300 = 280; one 650 wide moves to 580 - 650 = -70.
        const NewWindowPlace place = PlaceNewWindow(p.window, p.nextRow, workspace, 20, {palette}, p.titleBars);
        EXPECT_EQ(place.Position, p.placed) << p.what;
        EXPECT_EQ(place.Row, p.row) << p.what;
    }
}

}  // namespace
