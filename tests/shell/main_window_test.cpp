// The main window as it starts: frame, menu, tool bar, status bar; commands
// with no document; the error display; help and About.
#include "tests/shell/main_window_fixture.h"

#include "platform/screen.h"
#include "platform/status_bar.h"
#include "tools/tool_palette.h"
#include "core/drawing_settings.h"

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
    QStringList entries;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            entries << "-";
        else if (action->menu())
            entries << action->text() + " [" + Listing(*action->menu()) + "]";
        else
            entries << action->text() + (action->isChecked() ? "*" : "");
    }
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

    const struct { QToolButton* button; int left; const char* hint; } buttons[] = {
        {main_->SpeedButton1, 4, "另存为"}, {main_->SpeedButton2, 40, "新建"}, {main_->SpeedButton3, 76, "打开"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->geometry(), QRect(b.left, b.button->y(), 33, 33)) << b.hint;
        EXPECT_EQ(b.button->toolTip(), b.hint);
    }
    EXPECT_EQ(main_->Panel2->width(), 332);
    EXPECT_TRUE(main_->Panel3->isHidden());
    EXPECT_TRUE(main_->Panel4->isHidden());

    const QStringList texts = {"", "RGB:(255,255,255)", "", "", ""};
    ASSERT_EQ(main_->StatusBar2->PanelCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(main_->StatusBar2->PanelText(i), texts[i]) << i;

    ASSERT_NE(ToolPalette, nullptr);
    EXPECT_EQ(ToolPalette->parentWidget()->parentWidget(), main_->ClientArea->viewport());
    EXPECT_EQ(ActiveSlot, 0);
    EXPECT_EQ(BackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(LineColor, 0u);
    EXPECT_EQ(FillColor, 0xFFFFFFu);
    EXPECT_EQ(main_->HelpFilePath, QDir::currentPath() + "/help.chm");
    for (int cursor : {CursorPen, CursorPicker, CursorZoomIn, CursorZoomOut, CursorZoomLimit})
        EXPECT_TRUE(Screen::CursorRegistered(cursor)) << cursor;
    EXPECT_FALSE(Screen::CursorRegistered(15));
}

TEST_F(MainWindowFixture, TheMenuHasEveryEntryInOrderWithoutShortcuts)
{
    const QStringList expected = {
        "文件: 新建... | 打开... | 来自屏幕 [整个屏幕截图... | 截取任意区域...] | - | 另存为... | - | 退出",
        "编辑: 撤销 | 重做 | - | 复制 | 粘贴 | 删除 | - | 清除整幅图像",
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
    };
    QStringList menus;
    for (QAction* top : main_->menuBar()->actions())
        menus << top->text() + ": " + Listing(*top->menu());
    EXPECT_EQ(menus, expected);

    for (QAction* top : main_->menuBar()->actions())
        for (QAction* action : top->menu()->findChildren<QAction*>())
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    // The radio entries form one exclusive group per submenu.
    Item("OR1")->setEnabled(true);
    Item("OR1")->trigger();
    EXPECT_FALSE(Item("N65")->isChecked());
}

TEST_F(MainWindowFixture, BuiltCommandsAreEnabledAndTheOthersWaitDisabled)
{
    for (const char* name : {"N2", "N3", "N17", "N5", "N15", "N16", "N9", "N10", "N11", "N12", "N41", "N14",
                             "N21", "N31", "N45", "About1"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;
    for (const char* name : {"N62", "N63", "N48", "N49", "N50", "N52", "N1801", "N56", "N57", "N55", "N59", "N65",
                             "N20", "N22", "N24", "N25", "N27", "N34", "N36", "N37", "N38", "N39", "N40", "N42",
                             "N43", "N68"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
}

TEST_F(MainWindowFixture, PictureCommandsDoNothingWithoutADocument)
{
    for (const char* name : {"N17", "N15", "N16", "N10", "N11", "N12", "N41", "N14", "N21", "N31", "N48", "N49",
                             "N50", "N52", "N1801", "N56", "N57", "N55", "N59", "N20", "N22", "N24", "N25", "N27",
                             "N28", "N29", "N30", "N33", "N32", "N34", "N36", "N37", "N39", "N40", "N42", "N43",
                             "N38"})
        Click(name);
    main_->SpeedButton1->click();
    EXPECT_TRUE(ui_->Boxes.empty());
    EXPECT_TRUE(ui_->DialogTitles.empty());
    EXPECT_TRUE(ui_->Errors.empty());
    EXPECT_EQ(ui_->FileDialogsShown, 0);

    // Comparing the grey methods needs no document.
    Click("N9");
    EXPECT_EQ(ui_->DialogTitles.size(), 1u);
}

TEST_F(MainWindowFixture, TheClosedActiveDocumentLeavesCommandsInert)
{
    NewCanvas();
    ASSERT_EQ(DocumentWindowCount(), 1);
    ui_->BoxAnswers.push_back(IDNO);
    WindowOf(0)->close();
    ASSERT_TRUE(SlotFree[0]);
    ui_->Boxes.clear();
    ui_->DialogTitles.clear();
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
    ASSERT_EQ(ActiveSlot, 2);
    main_->activateWindow();   // the frame has the focus, as on a desktop
    QCoreApplication::processEvents();
    ui_->BoxAnswers.push_back(IDNO);
    WindowOf(2)->close();
    QCoreApplication::processEvents();

    QMdiArea& area = *main_->ClientArea;
    EXPECT_EQ(area.activeSubWindow(), WindowOf(1));
    EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).constLast(), WindowOf(1));
    EXPECT_EQ(ActiveSlot, 1);
    EXPECT_EQ(ToolPalette->ListBox1->count(), 1);
    Click("N31");   // 图像反相 acts on the picture in front
    EXPECT_EQ(DocumentWindows[1]->HistoryLabels[DocumentWindows[1]->HistoryCurrent], "图像反相");
    EXPECT_EQ(DocumentWindows[0]->ListedStateCount(), 1);
}

TEST_F(MainWindowFixture, TheToolBarLayoutFollowsTheShownPanels)
{
    main_->resize(420, 632);
    ASSERT_GE(main_->Panel2->width(), main_->Panel1->width() - 110);
    EXPECT_EQ(main_->Panel2->x(), 120);
    main_->Panel3->show();
    main_->FormResize();   // as the palette asks after showing a panel
    EXPECT_EQ(main_->Panel2->x(), 149 + 124);
    main_->Panel3->hide();
    main_->Panel4->show();
    main_->FormResize();
    EXPECT_EQ(main_->Panel2->x(), 93 + 124);

    main_->resize(1000, 632);
    EXPECT_EQ(main_->Panel2->x(), main_->Panel1->width() - 334);
}

TEST_F(MainWindowFixture, ACommandsErrorIsShownAndTheProgramGoesOn)
{
    QFile junk(PathOf("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("BM this is not a picture");
    junk.close();
    ui_->FileAnswers.push_back(junk.fileName());
    Click("N3");
    ASSERT_EQ(ui_->Errors.size(), 1u);
    EXPECT_EQ(ui_->Errors[0].Title, "QuorrelShop");
    EXPECT_FALSE(ui_->Errors[0].Message.isEmpty());
    EXPECT_EQ(DocumentWindowCount(), 0);

    NewCanvas();
    EXPECT_EQ(DocumentWindowCount(), 1);
}

TEST_F(MainWindowFixture, ContentsOpensHelpFromTheStartFolderOrSaysItIsMissing)
{
    const QString startFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    main_.reset();
    main_ = std::make_unique<TForm1>();
    QDir::setCurrent(startFolder);

    Click("N45");
    ASSERT_EQ(ui_->Boxes.size(), 1u);
    EXPECT_EQ(ui_->Boxes[0].Text, "错误：帮助文件找不到");
    EXPECT_EQ(ui_->Boxes[0].Caption, "打开帮助失败");
    EXPECT_EQ(ui_->Boxes[0].Type, MB_OK);
    EXPECT_TRUE(ui_->ShellCalls.empty());

    QFile help(PathOf("help.chm"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    Click("N45");
    ASSERT_EQ(ui_->ShellCalls.size(), 1u);
    EXPECT_EQ(ui_->ShellCalls[0].Verb, "open");
    EXPECT_EQ(QFileInfo(ui_->ShellCalls[0].File).canonicalFilePath(), QFileInfo(help).canonicalFilePath());
    EXPECT_EQ(ui_->Boxes.size(), 1u);
}

TEST_F(MainWindowFixture, AboutShowsItsBox)
{
    Click("About1");
    ASSERT_EQ(ui_->DialogTitles.size(), 1u);
    EXPECT_EQ(ui_->DialogTitles[0], "About this software");
}
