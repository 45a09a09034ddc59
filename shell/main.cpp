// Start-up. Until the full main window is built, a plain frame shows one
// document of a generated picture with the colour commands and Undo/Redo.
#include "core/Unit2.h"
#include "core/document_activation.h"
#include "core/document_commands.h"
#include "core/history_commands.h"
#include "ops/Unit4.h"
#include "ops/Unit5.h"
#include "ops/Unit6.h"
#include "ops/Unit7.h"
#include "ops/point_colour.h"
#include "ops/sample_picture.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/TStatusBar.h"
#include "tools/Unit3.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {

void AddCommand(QMenu* menu, const QString& caption, std::function<void()> command)
{
    QObject::connect(menu->addAction(caption), &QAction::triggered, menu,
                     [command = std::move(command)] { Application::RunGuarded(command); });
}

void BuildMenus(QMainWindow& frame)
{
    QMenu* edit = frame.menuBar()->addMenu("编辑");
    AddCommand(edit, "撤销", N15Click);
    AddCommand(edit, "重做", N16Click);

    QMenu* colour = frame.menuBar()->addMenu("颜色处理");
    QMenu* grey = colour->addMenu("图像灰化");
    AddCommand(grey, "三种方法比较", [&frame] { TForm7 dialog(&frame); ShowModal(dialog); });
    AddCommand(grey, "1、最大值法", [] { WithActiveDocument([](TForm2& d) { d.ApplyMaxGrey(); }); });
    AddCommand(grey, "2、平均值法", [] { WithActiveDocument([](TForm2& d) { d.ApplyAverageGrey(); }); });
    AddCommand(grey, "3、加权平均...", [&frame] {
        WithAcceptedDialog<TForm4>(&frame, [](TForm2& d) { d.ApplyWeightedGrey(GreyWeightR, GreyWeightG, GreyWeightB); });
    });
    AddCommand(grey, "4、色彩系统变换", [] { WithActiveDocument([](TForm2& d) { d.ApplyYiqGrey(); }); });
    QMenu* linear = colour->addMenu("灰度线性变换");
    AddCommand(linear, "1、图像的对比度...", [&frame] {
        WithAcceptedDialog<TForm6>(&frame, [](TForm2& d) { d.ApplyContrast(LinearA, LinearB); });
    });
    AddCommand(linear, "2、图像的亮度...", [&frame] {
        WithAcceptedDialog<TForm5>(&frame, [](TForm2& d) { d.ApplyBrightness(LinearB); });
    });
    AddCommand(linear, "3、图像的反相", [] { WithActiveDocument([](TForm2& d) { d.ApplyInvert(); }); });
}

}  // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    Application::SetTitle("QuorrelShop");

    QMainWindow frame;
    frame.setWindowTitle("QUORREL图像处理");
    frame.resize(738, 632);
    auto* area = new QMdiArea(&frame);
    area->setBackground(frame.palette().color(QPalette::Dark));
    frame.setCentralWidget(area);
    auto* status = new TStatusBar({80, 200, 50, 50, 50}, &frame);
    status->SetPanelText(1, "RGB:(255,255,255)");
    frame.setStatusBar(status);
    MainStatusBar = status;
    TrackDocumentActivation(area);
    BuildMenus(frame);

    auto* palette = new TForm3;
    ToolPalette = palette;
    QMdiSubWindow* paletteWindow = area->addSubWindow(palette, Qt::Tool);
    paletteWindow->move(0, 0);
    paletteWindow->show();

    TBitmap picture;
    PaintSamplePicture(picture, 480, 362);
    auto* document = new TForm2(&frame);
    document->SlotIndex = 0;
    DocumentWindows[0] = document;
    SlotFree[0] = 0;
    ActiveSlot = 0;
    OpenDocumentCount = 1;
    document->setWindowTitle("新建");
    document->LoadPicture(picture);
    QMdiSubWindow* window = AddDocumentWindow(area, document);
    window->setGeometry(140, 0, picture.Width() + 10, picture.Height() + 28);
    window->show();

    frame.show();
    return app.exec();
}
