// The main window as it starts: frame, menu, tool bar, status bar; commands
// with no document; the error display; help and About.
#include "tests/shell/main_window_fixture.h"

#include "core/workspace.h"
#include "dialogs/contrast_dialog.h"
#include "ops/operation_table.h"
#include "platform/screen.h"
#include "platform/status_bar.h"
#include "shell/about_box.h"
#include "tests/support/pictures.h"
#include "tools/tool_palette.h"
#include "tools/tool_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// One line per menu: its caption, then its entries; a submenu's entries are
// listed in brackets, a ticked radio entry ends in "*".
QString Listing(const QMenu& menu)
{
    // Each entry is either "-" for a separator, its text with its submenu's own listing in
    // brackets (the call recurses, so nesting shows as nested brackets), or its text with "*"
    // added when checked.
    QStringList entries;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            entries << "-";
        else if (action->menu())
            entries << action->text() + " [" + Listing(*action->menu()) + "]";
        else
            entries << action->text() + (action->isChecked() ? "*" : "");
    }
    // Entries are joined with " | ", so a submenu reads like "旋转 [180度 | 水平翻转 | 垂直翻转]" inside its
    // parent's line.
    return entries.join(" | ");
}

}  // namespace

TEST_F(MainWindowFixture, StartsWithItsFrameToolBarStatusBarAndPalette)
{
    EXPECT_EQ(main_->windowTitle(), "QUORREL图像处理");
    EXPECT_EQ(main_->size(), QSize(738, 632));
    EXPECT_EQ(Application::Title(), "QuorrelShop");
    EXPECT_EQ(main_->CoolBar1->height(), 41);
    EXPECT_EQ(main_->Panel1->height(), 39);

    // The three tool bar buttons sit 36 pixels apart (4, 40, 76), which leaves a 3-pixel gap
    // between buttons 33 wide; each hint doubles as the failure message.
    const struct { QToolButton* button; int left; const char* hint; } buttons[] = {
        {main_->SpeedButton1, 4, "另存为"}, {main_->SpeedButton2, 40, "新建"}, {main_->SpeedButton3, 76, "打开"}};
    for (const auto& b : buttons) {
        // The button's own y is put into the expected rectangle, so only its left edge and 33 x 33
        // size are checked.
        EXPECT_EQ(b.button->geometry(), QRect(b.left, b.button->y(), 33, 33)) << b.hint;
        EXPECT_EQ(b.button->toolTip(), b.hint);
    }
    EXPECT_EQ(main_->Panel2->width(), 332);
    EXPECT_TRUE(main_->Panel3->isHidden());
    EXPECT_TRUE(main_->Panel4->isHidden());

    // Of the five status bar panels only the second has text at start, the colour of a white
    // pixel.
    const QStringList texts = {"", "RGB:(255,255,255)", "", "", ""};
    ASSERT_EQ(main_->StatusBar2->PanelCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(main_->StatusBar2->PanelText(i), texts[i]) << i;

    ASSERT_NE(main_->Palette, nullptr);
    // The palette must be the very object the shared state reports operations to, so the pointers
    // are compared after casting to OperationListener.
    EXPECT_EQ(&Shared().Palette(), static_cast<OperationListener*>(main_->Palette));
    // The palette sits two parent levels below the workspace viewport, so it lives inside the
    // multiple-document area rather than beside it.
    EXPECT_EQ(main_->Palette->parentWidget()->parentWidget(), main_->ClientArea->viewport());
    EXPECT_EQ(Shared().ActiveSlot, 0);
    EXPECT_EQ(Shared().Drawing.BackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(Shared().Drawing.LineColor, 0u);
    EXPECT_EQ(Shared().Drawing.FillColor, 0xFFFFFFu);
    EXPECT_EQ(main_->HelpFilePath, QDir::currentPath() + "/help.chm");
    for (int cursor : {CursorPen, CursorPicker, CursorZoomIn, CursorZoomOut, CursorZoomLimit})
        EXPECT_TRUE(Screen::CursorRegistered(cursor)) << cursor;
    // An id outside the listed cursors must report as unregistered, so the loop above is not
    // passing for every id.
    EXPECT_FALSE(Screen::CursorRegistered(15));
}

TEST_F(MainWindowFixture, TheMenuHasEveryEntryInOrderWithoutShortcuts)
{
    const QStringList expected = {
        "文件: 新建... | 打开... | 来自屏幕 [整个屏幕截图... | 截取任意区域...] | - | 另存为... | - | 退出 | - | 来自剪贴板",
        "编辑: 撤销 | 重做 | - | 复制 | 粘贴 | 删除 | - | 清除整幅图像 | - | 复制历史为命令行 | 复制历史为Python代码",
        "图像: 旋转 [180度 | 水平翻转 | 垂直翻转] | 全选",
        "图层: 合并图层(粘贴图片后进行) | 合并选项 [复制到目标* | 变反后和目标结合 | 变反后和目标OR结合 | "
        "目标和源图OR操作 | 目标和源图OR变反 | 目标变反后和源图AND操作 | 源图和目标XOR操作]",
        "颜色处理: 图像灰化 [三种方法比较 | 1、最大值法 | 2、平均值法 | 3、加权平均... | 4、色彩系统变换] | "
        "灰度线性变换 [1、图像的对比度... | 2、图像的亮度... | 3、图像的反相]",
        "图像增强: 图像平滑 [邻域运算... | 边界查找] | 图像锐化 [罗伯特梯度锐化 | 拉普拉斯锐化] | "
        "伪彩色化 [红色饱和 | 绿色饱和 | 蓝色饱和 | 黄色饱和 | 青色饱和 | 紫色饱和 | 逆色彩系统变换]",
        "滤镜: 霓红处理 | 浮雕效果... | 曝光处理... | 扩散效果 | 柔化处理 | 二值化图像 | 马赛克处理 | "
        "马赛克颗粒设置 [小* | 中 | 大]",
        "帮助: 内容 | - | 关于...",
        "查看: 适合窗口 | - | 12.5% | 25% | 50% | 100% | - | 直方图",
        "窗口: 层叠 | 平铺 | -",
    };
    // One string per top-level menu, "caption: listing", compared as a whole list so a missing,
    // extra or reordered entry fails.
    QStringList menus;
    for (QAction* top : main_->menuBar()->actions())
        menus << top->text() + ": " + Listing(*top->menu());
    EXPECT_EQ(menus, expected);

    // findChildren searches the menu's descendants, so entries under submenus are also required to
    // have no shortcut.
    for (QAction* top : main_->menuBar()->actions())
        for (QAction* action : top->menu()->findChildren<QAction*>())
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    // The radio entries form one exclusive group per submenu.
    Item("OR1")->setEnabled(true);
    // The item is enabled first because triggering a disabled action does nothing; ticking it must
    // untick the default entry N65 of the same submenu.
    Item("OR1")->trigger();
    EXPECT_FALSE(Item("N65")->isChecked());
}

TEST_F(MainWindowFixture, AnItemIsEnabledExactlyWhenItHasACommandOrAnOperation)
{
    // The commands that are not image operations, and every operation of the
    // table: each must be reachable from one enabled item of its name.
    QStringList expected = {"N2", "N3", "N62", "N63", "N17", "N5", "FromClipboard", "N15", "N16", "N9", "N45", "About1"};
    expected << "N68" << "N69" << "N70";   // mosaic sizes
    // The canvas commands (paste waits for the first copy) and merge options.
    expected << "N48" << "N55" << "N59" << "N65" << "N66" << "OR1" << "OR3" << "OR2" << "AND1" << "XOR1";
    // The views and the arranging of windows.
    expected << "ZoomToFit" << "Zoom12" << "Zoom25" << "Zoom50" << "Zoom100" << "CascadeWindows" << "TileWindows";
    // The histogram window and the history as steps to run again.
    expected << "ShowHistogram" << "CopyHistoryCommandLine" << "CopyHistoryPython";
    // Every handler named in the operation table is also expected to be enabled under that object
    // name.
    for (const ImageOperation& operation : ImageOperations())
        expected << operation.Handler;
    QStringList enabled;
    for (QAction* item : MenuItems())
        if (item->isEnabled())
            enabled << item->objectName();
    // Both lists are sorted so that menu order does not matter, while an item missing, extra or
    // present twice still makes them differ.
    expected.sort();
    enabled.sort();
    EXPECT_EQ(enabled, expected);
}

TEST_F(MainWindowFixture, PictureCommandsDoNothingWithoutADocument)
{
    // Every enabled item but those that make or need no picture.
    const QStringList needNoPicture = {"N2", "N3", "N62", "N63", "N5", "FromClipboard", "N9", "N45", "About1",
                                       "N65", "N66", "OR1", "OR3", "OR2", "AND1", "XOR1", "ShowHistogram"};
    QStringList clicked;
    for (QAction* item : MenuItems())
        if (item->isEnabled() && !needNoPicture.contains(item->objectName())) {
            item->trigger();
            clicked << item->objectName();
        }
    // The tool bar's save-as button is pressed too; with no document it must not open a file
    // dialog either.
    main_->SpeedButton1->click();
    EXPECT_TRUE(ui_->Boxes.empty());
    EXPECT_TRUE(ui_->DialogTitles.empty());
    EXPECT_TRUE(ui_->Errors.empty());
    EXPECT_EQ(ui_->FileDialogsShown, 0);
    // These items are checked to be among those triggered, so the loop above really covered the
    // commands that need a picture.
    for (const char* name : {"N17", "N15", "N16", "N12", "N14", "N21", "N31"})
        EXPECT_TRUE(clicked.contains(name)) << name;

    // Comparing the grey methods needs no document.
    Click("N9");
    // N9 is the one excluded grey command that still shows something: its comparison dialog, by
    // title.
    EXPECT_EQ(ui_->DialogTitles, std::vector<QString>{"三种图像灰化方法的比较"});
}

TEST_F(MainWindowFixture, TheColourCommandsRunOnTheActiveDocumentThroughTheirDialogs)
{
    // A 4 x 3 canvas gives the 12 pixels every step below compares.
    NewCanvas("4", "3");   // white
    TForm2& document = *Shared().DocumentWindows(Shared().ActiveSlot);
    // Line edits are filled in the order findChildren returns them, the slider (if any) is set,
    // and the button captioned "确定" is clicked to accept.
    const auto fill = [](const QStringList& texts, int trackBar = 0) {
        return [texts, trackBar](QDialog& dialog) {
            const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
            for (int i = 0; i < texts.size(); ++i)
                edits[i]->setText(texts[i]);
            if (QSlider* bar = dialog.findChild<QSlider*>())
                bar->setValue(trackBar);
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "确定")
                    button->click();
        };
    };
    // Each step runs on the previous step's result, so the expected greys chain, e.g. 254 inverted
    // gives 1 (255 - 254).
    const struct {
        const char* item;
        std::function<void(QDialog&)> dialog;   // empty: the command has none
        TColor grey;                             // every pixel afterwards
        const char* label;
    } steps[] = {
        {"N41", {}, 254, "色彩系统灰化"},
        {"N31", {}, 1, "图像反相"},
        {"N10", {}, 1, "最大值灰化"},
        {"N11", {}, 1, "平均值灰化"},
        {"N21", fill({}, 100), 101, "调整亮度"},
        {"N14", fill({"2"}, 3), 205, "调整对比度"},
        {"N12", fill({"0.5", "0.5", "0.01"}), 207, "加权平均灰化"},
    };
    // Any dialog action is queued before the click, so it runs when the command shows its dialog.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        ui_->DialogTitles.clear();
        if (step.dialog)
            ui_->DialogActions.push_back(step.dialog);
        Click(step.item);
        // A command without a dialog must show none; one with a dialog shows exactly one.
        EXPECT_EQ(ui_->DialogTitles.size(), step.dialog ? 1u : 0u);
        // Multiplying by 0x010101 copies the grey into all three colour bytes, e.g. 254 becomes
        // 0xFEFEFE.
        EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), std::vector<TColor>(12, step.grey * 0x010101u));
        EXPECT_EQ(document.Document().History.HistoryLabels[document.Document().History.HistoryCurrent], step.label);
        // The palette's last list entry is the current state, marked with a leading "→".
        EXPECT_EQ(main_->Palette->ListBox1->item(main_->Palette->ListBox1->count() - 1)->text(),
                  QString("→") + step.label);
    }
    EXPECT_TRUE(ui_->Boxes.empty());

    // A refused value keeps the dialog open; cancelling it then runs nothing.
    ui_->DialogActions.push_back([](QDialog& dialog) {
        // "11" is refused with a message box while the dialog stays open; the cancel button
        // BitBtn2 then closes it.
        auto& contrast = dynamic_cast<TForm6&>(dialog);
        contrast.Edit1->setText("11");
        contrast.BitBtn1->click();
        EXPECT_TRUE(contrast.isVisible());
        contrast.BitBtn2->click();
    });
    const int current = document.Document().History.HistoryCurrent;
    Click("N14");
    // Exactly one box is expected: the refusal, with no other message.
    ASSERT_EQ(ui_->Boxes.size(), 1u);
    EXPECT_EQ(ui_->Boxes[0].Text, "您设的a值不正确");
    // Cancelling after the refusal must leave the history where it was.
    EXPECT_EQ(document.Document().History.HistoryCurrent, current);
}

TEST_F(MainWindowFixture, TheClosedActiveDocumentLeavesCommandsInert)
{
    NewCanvas();
    ASSERT_EQ(DocumentWindowCount(), 1);
    // No is queued as the answer to the message box that closing the window raises.
    ui_->BoxAnswers.push_back(IDNO);
    WindowOf(0)->close();
    ASSERT_TRUE(Shared().SlotFree(0));
    ui_->Boxes.clear();
    ui_->DialogTitles.clear();
    // With the active slot free, each of these commands must return without a box or dialog.
    for (const char* name : {"N17", "N10", "N12", "N15"})
        Click(name);
    EXPECT_TRUE(ui_->Boxes.empty());
    EXPECT_TRUE(ui_->DialogTitles.empty());
}

TEST_F(MainWindowFixture, ClosingTheActiveDocumentActivatesTheOneInFront)
{
    NewCanvas("30", "20");
    NewCanvas("40", "20");
    NewCanvas("50", "20");
    ASSERT_EQ(Shared().ActiveSlot, 2);
    // The frame, not the document, holds focus when the active document closes, which is the case
    // this test covers.
    main_->activateWindow();   // the frame has the focus, as on a desktop
    QCoreApplication::processEvents();
    ui_->BoxAnswers.push_back(IDNO);
    WindowOf(2)->close();
    QCoreApplication::processEvents();

    QMdiArea& area = *main_->ClientArea;
    // After slot 2 closes, the area, the front window and ActiveSlot must all agree on slot 1.
    EXPECT_EQ(area.activeSubWindow(), WindowOf(1));
    EXPECT_EQ(FrontDocumentWindow(), WindowOf(1));
    EXPECT_EQ(Shared().ActiveSlot, 1);
    // The palette now lists the newly active document, which has only its one starting state.
    EXPECT_EQ(main_->Palette->ListBox1->count(), 1);
    Click("N31");   // 图像反相 acts on the picture in front
    const HistoryRing& front = Shared().DocumentWindows(1)->Document().History;
    EXPECT_EQ(front.HistoryLabels[front.HistoryCurrent], "图像反相");
    // Slot 0 must keep its single state, which shows the inversion did not reach it.
    EXPECT_EQ(Shared().DocumentWindows(0)->Document().History.ListedStateCount(), 1);
}

TEST_F(MainWindowFixture, ClosingADocumentThatIsNotActiveLeavesTheHistoryListAlone)
{
    NewCanvas("30", "20");
    NewCanvas("40", "20");
    // Inverting gives the active document a second list entry, which the close of slot 0 must
    // leave.
    Click("N31");
    ASSERT_EQ(Shared().ActiveSlot, 1);
    ui_->BoxAnswers.push_back(IDNO);
    WindowOf(0)->close();
    EXPECT_EQ(main_->Palette->ListBox1->count(), 2);
    EXPECT_EQ(Shared().ActiveSlot, 1);
}

TEST_F(MainWindowFixture, MinimisingTheActiveDocumentActivatesTheOneInFront)
{
    NewCanvas("30", "20");
    NewCanvas("40", "20");
    ASSERT_EQ(Shared().ActiveSlot, 1);
    // Minimising the active window hands activity to the other document.
    WindowOf(1)->showMinimized();
    EXPECT_EQ(Shared().ActiveSlot, 0);
    EXPECT_EQ(main_->ClientArea->activeSubWindow(), WindowOf(0));
    // With no other document to show, the minimised one stays active.
    WindowOf(0)->showMinimized();
    // The remaining document stays active even though it is minimised too.
    EXPECT_EQ(Shared().ActiveDocument(), Shared().DocumentWindows(0));
}

TEST_F(MainWindowFixture, TheToolBarLayoutFollowsTheShownPanels)
{
    main_->resize(420, 632);
    ASSERT_GE(main_->Panel2->width(), main_->Panel1->width() - 110);
    EXPECT_EQ(main_->Panel2->x(), 120);
    main_->Panel3->show();
    main_->FormResize();   // as the palette asks after showing a panel
    // Once FormResize runs, the offset of Panel2 depends on which of Panel3 or Panel4 is shown.
    EXPECT_EQ(main_->Panel2->x(), 149 + 124);
    main_->Panel3->hide();
    main_->Panel4->show();
    main_->FormResize();
    EXPECT_EQ(main_->Panel2->x(), 93 + 124);

    main_->resize(1000, 632);
    // In a wide window Panel2 is placed from the right end of Panel1 instead of at a fixed offset.
    EXPECT_EQ(main_->Panel2->x(), main_->Panel1->width() - 334);
}

TEST_F(MainWindowFixture, ACommandsErrorIsShownAndTheProgramGoesOn)
{
    QFile junk(PathOf("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file starts with "BM" but the rest is not picture data, so the open fails after reading
    // it.
    junk.write("BM this is not a picture");
    junk.close();
    ui_->FileAnswers.push_back(junk.fileName());
    Click("N3");
    ASSERT_EQ(ui_->Errors.size(), 1u);
    EXPECT_EQ(ui_->Errors[0].Title, "QuorrelShop");
    EXPECT_FALSE(ui_->Errors[0].Message.isEmpty());
    // The failed open must leave no document window behind.
    EXPECT_EQ(DocumentWindowCount(), 0);

    // A later command still works, so the error did not stop the program.
    NewCanvas();
    EXPECT_EQ(DocumentWindowCount(), 1);
}

TEST_F(MainWindowFixture, ContentsOpensHelpFromTheStartFolderOrSaysItIsMissing)
{
    const QString startFolder = QDir::currentPath();
    // The window is rebuilt while the temporary folder is current, so its help path points there;
    // the start folder is restored right after.
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    main_.reset();
    main_ = std::make_unique<TForm1>();
    QDir::setCurrent(startFolder);

    Click("N45");
    ASSERT_EQ(ui_->Boxes.size(), 1u);
    EXPECT_EQ(ui_->Boxes[0].Text, "错误：帮助文件找不到");
    EXPECT_EQ(ui_->Boxes[0].Caption, "打开帮助失败");
    EXPECT_EQ(ui_->Boxes[0].Type, MB_OK);
    // With the file missing no shell call is made, only the box.
    EXPECT_TRUE(ui_->ShellCalls.empty());

    // An empty file is enough: only its existence is checked before the shell is asked to open it.
    QFile help(PathOf("help.chm"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    Click("N45");
    ASSERT_EQ(ui_->ShellCalls.size(), 1u);
    EXPECT_EQ(ui_->ShellCalls[0].Verb, "open");
    EXPECT_EQ(QFileInfo(ui_->ShellCalls[0].File).canonicalFilePath(), QFileInfo(help).canonicalFilePath());
    // The box count stays at one, so the second click showed no new box.
    EXPECT_EQ(ui_->Boxes.size(), 1u);
}

TEST_F(MainWindowFixture, AboutShowsItsBox)
{
    ui_->DialogActions.push_back([](QDialog& dialog) {
        auto& about = dynamic_cast<TForm14&>(dialog);
        EXPECT_EQ(about.Panel1->text(), "QUORRELSHOP");
        EXPECT_TRUE(about.Panel1->font().bold());
        EXPECT_TRUE(about.Memo1->isReadOnly());
        EXPECT_TRUE(about.Memo1->toPlainText().contains("QuorrelShop"));
        EXPECT_GE(about.Memo1->toPlainText().count('\n'), 3);
        EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(about.Button1->text(), "确定");
        about.Button1->click();
        EXPECT_FALSE(about.isVisible());
    });
    Click("About1");
    // The About box is identified by its window title.
    EXPECT_EQ(ui_->DialogTitles, std::vector<QString>{"About this software"});
    // The queued action was used, so the box really went through the dialog display.
    EXPECT_TRUE(ui_->DialogActions.empty());
}
