// The main menu: every entry in order, named after its handler. An entry
// whose command is not part of the program yet is shown disabled.
#include "core/document_commands.h"
#include "core/history_commands.h"
#include "dialogs/weighted_grey_dialog.h"
#include "dialogs/brightness_dialog.h"
#include "dialogs/contrast_dialog.h"
#include "dialogs/grey_comparison_dialog.h"
#include "ops/point_colour.h"
#include "platform/application.h"
#include "shell/main_window.h"

#include <QActionGroup>
#include <QHash>
#include <QMenuBar>
#include <functional>

namespace {

enum class Entry { Menu, Submenu, Item, RadioItem, Separator };

struct MenuEntry {
    Entry kind;
    const char* parent;    // path of the menu that holds it; for Menu, none
    const char* caption;
    const char* name;      // the item's name, from its handler (N3 for N3Click)
    const char* icon = nullptr;
    bool checked = false;  // radio items ticked at start
};

const MenuEntry MainMenuEntries[] = {
    {Entry::Menu, "", "文件", "N1"},
    {Entry::Item, "文件", "新建...", "N2"},
    {Entry::Item, "文件", "打开...", "N3"},
    {Entry::Submenu, "文件", "来自屏幕", "N61", ":/icons/screen.xpm"},
    {Entry::Item, "文件/来自屏幕", "整个屏幕截图...", "N62"},
    {Entry::Item, "文件/来自屏幕", "截取任意区域...", "N63"},
    {Entry::Separator, "文件", "-", "N4"},
    {Entry::Item, "文件", "另存为...", "N17"},
    {Entry::Separator, "文件", "-", "N18"},
    {Entry::Item, "文件", "退出", "N5"},

    {Entry::Menu, "", "编辑", "N6"},
    {Entry::Item, "编辑", "撤销", "N15"},
    {Entry::Item, "编辑", "重做", "N16"},
    {Entry::Separator, "编辑", "-", "N47"},
    {Entry::Item, "编辑", "复制", "N48"},
    {Entry::Item, "编辑", "粘贴", "N49"},
    {Entry::Item, "编辑", "删除", "N50"},
    {Entry::Separator, "编辑", "-", "N51"},
    {Entry::Item, "编辑", "清除整幅图像", "N52"},

    {Entry::Menu, "", "图像", "N53"},
    {Entry::Submenu, "图像", "旋转", "N54", ":/icons/rotate.xpm"},
    {Entry::Item, "图像/旋转", "180度", "N1801"},
    {Entry::Item, "图像/旋转", "水平翻转", "N56"},
    {Entry::Item, "图像/旋转", "垂直翻转", "N57"},
    {Entry::Item, "图像", "全选", "N55"},

    {Entry::Menu, "", "图层", "N58"},
    {Entry::Item, "图层", "合并图层(粘贴图片后进行)", "N59"},
    {Entry::Submenu, "图层", "合并选项", "N64", ":/icons/merge.xpm"},
    {Entry::RadioItem, "图层/合并选项", "复制到目标", "N65", nullptr, true},
    {Entry::RadioItem, "图层/合并选项", "变反后和目标结合", "N66"},
    {Entry::RadioItem, "图层/合并选项", "变反后和目标OR结合", "OR1"},
    {Entry::RadioItem, "图层/合并选项", "目标和源图OR操作", "OR3"},
    {Entry::RadioItem, "图层/合并选项", "目标和源图OR变反", "OR2"},
    {Entry::RadioItem, "图层/合并选项", "目标变反后和源图AND操作", "AND1"},
    {Entry::RadioItem, "图层/合并选项", "源图和目标XOR操作", "XOR1"},

    {Entry::Menu, "", "颜色处理", "N7"},
    {Entry::Submenu, "颜色处理", "图像灰化", "N8", ":/icons/grey.xpm"},
    {Entry::Item, "颜色处理/图像灰化", "三种方法比较", "N9"},
    {Entry::Item, "颜色处理/图像灰化", "1、最大值法", "N10"},
    {Entry::Item, "颜色处理/图像灰化", "2、平均值法", "N11"},
    {Entry::Item, "颜色处理/图像灰化", "3、加权平均...", "N12"},
    {Entry::Item, "颜色处理/图像灰化", "4、色彩系统变换", "N41"},
    {Entry::Submenu, "颜色处理", "灰度线性变换", "N13", ":/icons/linear.xpm"},
    {Entry::Item, "颜色处理/灰度线性变换", "1、图像的对比度...", "N14"},
    {Entry::Item, "颜色处理/灰度线性变换", "2、图像的亮度...", "N21"},
    {Entry::Item, "颜色处理/灰度线性变换", "3、图像的反相", "N31"},

    {Entry::Menu, "", "图像增强", "N19"},
    {Entry::Submenu, "图像增强", "图像平滑", "N23", ":/icons/smooth.xpm"},
    {Entry::Item, "图像增强/图像平滑", "邻域运算...", "N20"},
    {Entry::Item, "图像增强/图像平滑", "边界查找", "N22"},
    {Entry::Submenu, "图像增强", "图像锐化", "N26", ":/icons/sharpen.xpm"},
    {Entry::Item, "图像增强/图像锐化", "罗伯特梯度锐化", "N24"},
    {Entry::Item, "图像增强/图像锐化", "拉普拉斯锐化", "N25"},
    {Entry::Submenu, "图像增强", "伪彩色化", "N35", ":/icons/pseudocolour.xpm"},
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
    {Entry::Submenu, "滤镜", "马赛克颗粒设置", "N67", ":/icons/mosaic.xpm"},
    {Entry::RadioItem, "滤镜/马赛克颗粒设置", "小", "N68", nullptr, true},
    {Entry::RadioItem, "滤镜/马赛克颗粒设置", "中", "N69"},
    {Entry::RadioItem, "滤镜/马赛克颗粒设置", "大", "N70"},

    {Entry::Menu, "", "帮助", "N44"},
    {Entry::Item, "帮助", "内容", "N45", ":/icons/help.xpm"},
    {Entry::Separator, "帮助", "-", "N46"},
    {Entry::Item, "帮助", "关于...", "About1"},
};

// Runs a command on the active document, if any.
std::function<void()> OnDocument(void (TForm2::*operation)())
{
    return [operation] { WithActiveDocument([operation](TForm2& document) { (document.*operation)(); }); };
}

}  // namespace

void TForm1::BuildMainMenu()
{
    const QHash<QString, std::function<void()>> commands = {
        {"N2", [this] { N2Click(); }},
        {"N3", [this] { N3Click(); }},
        {"N17", [this] { N17Click(); }},
        {"N5", [this] { N5Click(); }},
        {"N15", N15Click},
        {"N16", N16Click},
        {"N9", [this] { TForm7 dialog(this); ShowModal(dialog); }},
        {"N10", OnDocument(&TForm2::ApplyMaxGrey)},
        {"N11", OnDocument(&TForm2::ApplyAverageGrey)},
        {"N12", [this] {
             WithAcceptedDialog<TForm4>(
                 this, [](TForm2& d) { d.ApplyWeightedGrey(GreyWeightR, GreyWeightG, GreyWeightB); });
         }},
        {"N41", OnDocument(&TForm2::ApplyYiqGrey)},
        {"N14", [this] { WithAcceptedDialog<TForm6>(this, [](TForm2& d) { d.ApplyContrast(LinearA, LinearB); }); }},
        {"N21", [this] { WithAcceptedDialog<TForm5>(this, [](TForm2& d) { d.ApplyBrightness(LinearB); }); }},
        {"N31", OnDocument(&TForm2::ApplyInvert)},
        {"N45", [this] { N45Click(); }},
        {"About1", [this] { About1Click(); }},
    };

    menuBar()->setNativeMenuBar(false);
    QHash<QString, QMenu*> menus;
    QHash<QString, QActionGroup*> radioGroups;
    for (const MenuEntry& entry : MainMenuEntries) {
        QMenu* parent = menus.value(entry.parent);
        const QString path = QString(entry.parent).isEmpty() ? QString(entry.caption)
                                                             : QString("%1/%2").arg(entry.parent, entry.caption);
        QAction* action = nullptr;
        switch (entry.kind) {
        case Entry::Menu:
            menus.insert(path, menuBar()->addMenu(entry.caption));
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
                QActionGroup*& group = radioGroups[entry.parent];
                if (!group)
                    group = new QActionGroup(this);
                action->setCheckable(true);
                action->setChecked(entry.checked);
                group->addAction(action);
            }
            if (const auto command = commands.value(entry.name)) {
                connect(action, &QAction::triggered, this,
                        [command] { Application::RunGuarded(command); });
            } else {
                action->setEnabled(false);
            }
            break;
        }
        action->setObjectName(entry.name);
    }
}
