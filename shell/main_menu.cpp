// The main menu: every entry in order, named after its handler. An item
// runs its own command or the image operation of its name; an item that has
// neither is not part of the program yet and is shown disabled.
#include "core/document_window.h"
#include "core/history_commands.h"
#include "core/workspace.h"
#include "dialogs/operation_dialogs.h"
#include "ops/operation_table.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "raster/bit_blt.h"
#include "shell/main_window.h"
#include "tools/history_script_box.h"
#include "tools/tool_table.h"

#include <QActionGroup>
#include <QHash>
#include <QMenuBar>

namespace {

// Menu goes on the menu bar and Submenu inside its parent menu. Item and RadioItem are actions,
// the latter checkable and exclusive among the radio items of the same parent. Separator is a
// dividing line.
enum class Entry { Menu, Submenu, Item, RadioItem, Separator };

// One row of the menu table. Its parent is the path of captions joined by '/', such as '图像/旋转',
// and must equal the path built for an earlier Menu or Submenu row.
struct MenuEntry {
    Entry kind;
    const char* parent;    // path of the menu that holds it; for Menu, none
    const char* caption;
    // Becomes the action's object name, which later lookups by name use; for an item without a
    // command it is also the key passed to FindOperation.
    const char* name;      // the item's name, from its handler (N3 for N3Click)
    // When set, it takes precedence: the item runs it even if an operation has the same name.
    void (*command)(TForm1&) = nullptr;  // for items that are not image operations
    const char* icon = nullptr;
    bool checked = false;  // radio items ticked at start
};

// Rows are processed in order, so each menu or submenu row has to come before the rows it holds.
// The radio rows of one parent form one group, so exactly one merge option and one mosaic size
// stay ticked, starting with the rows marked checked.
const MenuEntry MainMenuEntries[] = {
    {Entry::Menu, "", "文件", "N1"},
    {Entry::Item, "文件", "新建...", "N2", [](TForm1& f) { f.N2Click(); }},
    {Entry::Item, "文件", "打开...", "N3", [](TForm1& f) { f.N3Click(); }},
    {Entry::Submenu, "文件", "来自屏幕", "N61", nullptr, ":/icons/screen.xpm"},
    {Entry::Item, "文件/来自屏幕", "整个屏幕截图...", "N62", [](TForm1& f) { f.N62Click(); }},
    {Entry::Item, "文件/来自屏幕", "截取任意区域...", "N63", [](TForm1& f) { f.N63Click(); }},
    {Entry::Separator, "文件", "-", "N4"},
    {Entry::Item, "文件", "另存为...", "N17", [](TForm1& f) { f.N17Click(); }},
    {Entry::Separator, "文件", "-", "N18"},
    {Entry::Item, "文件", "退出", "N5", [](TForm1& f) { f.N5Click(); }},
    {Entry::Separator, "文件", "-", "FromClipboardSeparator"},
    {Entry::Item, "文件", "来自剪贴板", "FromClipboard", [](TForm1& f) { f.FromClipboardClick(); }},

    {Entry::Menu, "", "编辑", "N6"},
    {Entry::Item, "编辑", "撤销", "N15", [](TForm1& f) { N15Click(f.Shared()); }},
    {Entry::Item, "编辑", "重做", "N16", [](TForm1& f) { N16Click(f.Shared()); }},
    {Entry::Separator, "编辑", "-", "N47"},
    {Entry::Item, "编辑", "复制", "N48", [](TForm1& f) { f.N48Click(); }},
    {Entry::Item, "编辑", "粘贴", "N49", [](TForm1& f) { f.N49Click(); }},
    {Entry::Item, "编辑", "删除", "N50", [](TForm1& f) { f.N50Click(); }},
    {Entry::Separator, "编辑", "-", "N51"},
    {Entry::Item, "编辑", "清除整幅图像", "N52", [](TForm1& f) { f.N52Click(); }},
    // The history as steps for the command line and Python.
    {Entry::Separator, "编辑", "-", "HistoryScriptSeparator"},
    {Entry::Item, "编辑", "复制历史为命令行", "CopyHistoryCommandLine",
     [](TForm1& f) { CopyHistoryScript(f.Shared(), ScriptKind::CommandLine, &f); }},
    {Entry::Item, "编辑", "复制历史为Python代码", "CopyHistoryPython",
     [](TForm1& f) { CopyHistoryScript(f.Shared(), ScriptKind::Python, &f); }},

    {Entry::Menu, "", "图像", "N53"},
    {Entry::Submenu, "图像", "旋转", "N54", nullptr, ":/icons/rotate.xpm"},
    {Entry::Item, "图像/旋转", "180度", "N1801"},
    {Entry::Item, "图像/旋转", "水平翻转", "N56"},
    {Entry::Item, "图像/旋转", "垂直翻转", "N57"},
    {Entry::Item, "图像", "全选", "N55", [](TForm1& f) { f.N55Click(); }},

    {Entry::Menu, "", "图层", "N58"},
    {Entry::Item, "图层", "合并图层(粘贴图片后进行)", "N59", [](TForm1& f) { f.N59Click(); }},
    {Entry::Submenu, "图层", "合并选项", "N64", nullptr, ":/icons/merge.xpm"},
    {Entry::RadioItem, "图层/合并选项", "复制到目标", "N65", [](TForm1& f) { f.SetMergeOption(SRCCOPY); }, nullptr, true},
    {Entry::RadioItem, "图层/合并选项", "变反后和目标结合", "N66", [](TForm1& f) { f.SetMergeOption(NOTSRCCOPY); }},
    {Entry::RadioItem, "图层/合并选项", "变反后和目标OR结合", "OR1", [](TForm1& f) { f.SetMergeOption(MERGEPAINT); }},
    {Entry::RadioItem, "图层/合并选项", "目标和源图OR操作", "OR3", [](TForm1& f) { f.SetMergeOption(SRCPAINT); }},
    {Entry::RadioItem, "图层/合并选项", "目标和源图OR变反", "OR2", [](TForm1& f) { f.SetMergeOption(NOTSRCERASE); }},
    {Entry::RadioItem, "图层/合并选项", "目标变反后和源图AND操作", "AND1", [](TForm1& f) { f.SetMergeOption(SRCERASE); }},
    {Entry::RadioItem, "图层/合并选项", "源图和目标XOR操作", "XOR1", [](TForm1& f) { f.SetMergeOption(SRCINVERT); }},

    {Entry::Menu, "", "颜色处理", "N7"},
    {Entry::Submenu, "颜色处理", "图像灰化", "N8", nullptr, ":/icons/grey.xpm"},
    {Entry::Item, "颜色处理/图像灰化", "三种方法比较", "N9", [](TForm1& f) { f.N9Click(); }},
    {Entry::Item, "颜色处理/图像灰化", "1、最大值法", "N10"},
    {Entry::Item, "颜色处理/图像灰化", "2、平均值法", "N11"},
    {Entry::Item, "颜色处理/图像灰化", "3、加权平均...", "N12"},
    {Entry::Item, "颜色处理/图像灰化", "4、色彩系统变换", "N41"},
    {Entry::Submenu, "颜色处理", "灰度线性变换", "N13", nullptr, ":/icons/linear.xpm"},
    {Entry::Item, "颜色处理/灰度线性变换", "1、图像的对比度...", "N14"},
    {Entry::Item, "颜色处理/灰度线性变换", "2、图像的亮度...", "N21"},
    {Entry::Item, "颜色处理/灰度线性变换", "3、图像的反相", "N31"},

    {Entry::Menu, "", "图像增强", "N19"},
    {Entry::Submenu, "图像增强", "图像平滑", "N23", nullptr, ":/icons/smooth.xpm"},
    {Entry::Item, "图像增强/图像平滑", "邻域运算...", "N20"},
    {Entry::Item, "图像增强/图像平滑", "边界查找", "N22"},
    {Entry::Submenu, "图像增强", "图像锐化", "N26", nullptr, ":/icons/sharpen.xpm"},
    {Entry::Item, "图像增强/图像锐化", "罗伯特梯度锐化", "N24"},
    {Entry::Item, "图像增强/图像锐化", "拉普拉斯锐化", "N25"},
    {Entry::Submenu, "图像增强", "伪彩色化", "N35", nullptr, ":/icons/pseudocolour.xpm"},
    {Entry::Item, "图像增强/伪彩色化", "红色饱和", "N27"},
    {Entry::Item, "图像增强/伪彩色化", "绿色饱和", "N28"},
    {Entry::Item, "图像增强/伪彩色化", "蓝色饱和", "N29"},
    {Entry::Item, "图像增强/伪彩色化", "黄色饱和", "N30"},
    {Entry::Item, "图像增强/伪彩色化", "青色饱和", "N33"},
    {Entry::Item, "图像增强/伪彩色化", "紫色饱和", "N32"},
    {Entry::Item, "图像增强/伪彩色化", "逆色彩系统变换", "N34"},

    {Entry::Menu, "", "滤镜", "N60"},
    {Entry::Item, "滤镜", "霓红处理", "N36"},
    {Entry::Item, "滤镜", "浮雕效果...", "N37"},
    {Entry::Item, "滤镜", "曝光处理...", "N39"},
    {Entry::Item, "滤镜", "扩散效果", "N40"},
    {Entry::Item, "滤镜", "柔化处理", "N42"},
    {Entry::Item, "滤镜", "二值化图像", "N43"},
    {Entry::Item, "滤镜", "马赛克处理", "N38"},
    {Entry::Submenu, "滤镜", "马赛克颗粒设置", "N67", nullptr, ":/icons/mosaic.xpm"},
    {Entry::RadioItem, "滤镜/马赛克颗粒设置", "小", "N68", [](TForm1& f) { f.Shared().MosaicSize = 3; }, nullptr, true},
    {Entry::RadioItem, "滤镜/马赛克颗粒设置", "中", "N69", [](TForm1& f) { f.Shared().MosaicSize = 4; }},
    {Entry::RadioItem, "滤镜/马赛克颗粒设置", "大", "N70", [](TForm1& f) { f.Shared().MosaicSize = 5; }},

    {Entry::Menu, "", "帮助", "N44"},
    {Entry::Item, "帮助", "内容", "N45", [](TForm1& f) { f.N45Click(); }, ":/icons/help.xpm"},
    {Entry::Separator, "帮助", "-", "N46"},
    {Entry::Item, "帮助", "关于...", "About1", [](TForm1& f) { f.About1Click(); }},

    // The view of the active picture below 100 %, and its way back.
    {Entry::Menu, "", "查看", "ViewMenu"},
    {Entry::Item, "查看", "适合窗口", "ZoomToFit", [](TForm1& f) { f.FitActiveDocument(); }},
    {Entry::Separator, "查看", "-", "ViewSeparator"},
    {Entry::Item, "查看", "12.5%", "Zoom12", [](TForm1& f) { f.ViewActiveDocumentAt(1, 8); }},
    {Entry::Item, "查看", "25%", "Zoom25", [](TForm1& f) { f.ViewActiveDocumentAt(1, 4); }},
    {Entry::Item, "查看", "50%", "Zoom50", [](TForm1& f) { f.ViewActiveDocumentAt(1, 2); }},
    {Entry::Item, "查看", "100%", "Zoom100", [](TForm1& f) { f.ViewActiveDocumentAt(1, 1); }},
    {Entry::Separator, "查看", "-", "HistogramSeparator"},
    {Entry::Item, "查看", "直方图", "ShowHistogram", [](TForm1& f) { f.ShowHistogramWindow(); }},

    // Arranging the document windows; the open documents are listed below.
    {Entry::Menu, "", "窗口", "WindowMenu"},
    {Entry::Item, "窗口", "层叠", "CascadeWindows", [](TForm1& f) { f.Shared().CascadeDocumentWindows(); }},
    {Entry::Item, "窗口", "平铺", "TileWindows", [](TForm1& f) { f.Shared().TileDocumentWindows(); }},
    {Entry::Separator, "窗口", "-", "WindowListSeparator"},
};

}  // namespace

void TForm1::BuildMainMenu()
{
    // Keeps the menu bar inside the window even on platforms with a global menu bar.
    menuBar()->setNativeMenuBar(false);
    QHash<QString, QMenu*> menus;
    QHash<QString, QActionGroup*> radioGroups;
    for (const MenuEntry& entry : MainMenuEntries) {
        // Null for a Menu row, whose empty parent is never used; for any other row the parent must
        // already be in menus.
        QMenu* parent = menus.value(entry.parent);
        // The key under which a menu is stored and which its children name as parent. Parent '图像'
        // and caption '旋转' give '图像/旋转'; a top-level menu is stored under its bare caption.
        const QString path = QString(entry.parent).isEmpty() ? QString(entry.caption)
                                                             : QString("%1/%2").arg(entry.parent, entry.caption);
        QAction* action = nullptr;
        switch (entry.kind) {
        case Entry::Menu:
            menus.insert(path, menuBar()->addMenu(entry.caption));
            // A menu's own action is kept so that the object name set at the end of the loop lands
            // on it too.
            action = menus[path]->menuAction();
            break;
        case Entry::Submenu:
            menus.insert(path, parent->addMenu(QIcon(entry.icon), entry.caption));
            action = menus[path]->menuAction();
            break;
        case Entry::Separator:
            action = parent->addSeparator();
            break;
        case Entry::Item:
        case Entry::RadioItem:
            action = parent->addAction(entry.caption);
            if (entry.icon)
                action->setIcon(QIcon(entry.icon));
            if (entry.kind == Entry::RadioItem) {
                // A reference into the hash, so a group created here is stored under the parent's
                // path and reused by the next radio row of the same submenu; the window owns the
                // group.
                QActionGroup*& group = radioGroups[entry.parent];
                if (!group)
                    group = new QActionGroup(this);
                action->setCheckable(true);
                action->setChecked(entry.checked);
                group->addAction(action);
            }
            // Three cases: a row with a command, such as N9, runs its function; a row without one,
            // such as N10, runs the operation found under its name; a row with neither stays in
            // the menu but disabled.
            if (const auto command = entry.command) {
                connect(action, &QAction::triggered, this,
                        [this, command] { Application::RunGuarded([this, command] { command(*this); }); });
            } else if (const ImageOperation* operation = FindOperation(entry.name)) {
                // The operation is looked up once, while the menu is built, and not at each click.
                connect(action, &QAction::triggered, this, [this, operation] {
                    Application::RunGuarded([this, operation] { RunMenuOperation(*operation); });
                });
            } else {
                action->setEnabled(false);
            }
            break;
        }
        // Set on every row, separators and menus included, so any entry can be found with
        // findChild by its name.
        action->setObjectName(entry.name);
    }
    // Paste becomes available with the first copy from a marquee's menu.
    findChild<QAction*>("N49")->setEnabled(false);
    // ListDocumentWindows runs each time the Window menu is about to open, so it works from the
    // windows open at that moment. The lookup by bare caption works because this is a top-level
    // menu.
    QMenu* windowMenu = menus.value("窗口");
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { ListDocumentWindows(*windowMenu); });
}

// Runs an image operation chosen from the menu on the active document and does nothing without
// one. It starts from arguments and history fields made from the workspace's mosaic size. When the
// operation has a parameter dialog, the dialog's accepted arguments and fields replace both, and
// cancelling leaves the picture untouched. The result goes to ShowResultDialog.
void TForm1::RunMenuOperation(const ImageOperation& operation)
{
    Workspace& workspace = Shared();
    // Checked before any dialog, so no parameter dialog opens without a picture.
    if (!workspace.ActiveDocument())
        return;
    OperationArguments arguments;
    // Settings of the workspace that the operations take: the mosaic's size
    // is its one parameter, set by the menu's grain items.
    arguments.MosaicSize = workspace.MosaicSize;
    QStringList fields;
    // The mosaic size is recorded as a field only for operations with Check set; the others start
    // with no fields.
    if (operation.Check)
        fields << QString::number(workspace.MosaicSize);
    // A null dialog means the operation runs with the defaults set above, without asking.
    if (const std::unique_ptr<TParameterDialog> dialog = MakeOperationDialog(operation, this)) {
        if (ShowModal(*dialog) != QDialog::Accepted)
            return;
        // The dialog's arguments replace the whole set, including the mosaic size set above.
        arguments = dialog->Arguments;
        fields = dialog->AcceptedFields;
    }
    // Looked up again: the document may have closed while the dialog was open.
    if (TForm2* document = workspace.ActiveDocument())
        ShowResultDialog(operation, document->ApplyOperation(operation, arguments,
                                                             workspace.CurrentTool() == ToolSelect, fields));
}
