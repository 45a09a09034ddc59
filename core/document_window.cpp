#include "core/document_window.h"

#include "platform/application.h"
#include "raster/files.h"
#include "platform/message_box.h"
#include "platform/status_bar.h"
#include "tools/tool_palette.h"
#include "core/drawing_settings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

TForm2::TForm2(QWidget* owner) : QWidget(owner)
{
    for (QString& label : HistoryLabels)
        label.clear();
    HistoryLabels[0] = "打开";
    EraserRadius = 0;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollArea = new QScrollArea(this);
    ScrollArea->setFrameShape(QFrame::NoFrame);
    ScrollArea->setWidgetResizable(false);
    ScrollArea->setBackgroundRole(QPalette::Window);
    layout->addWidget(ScrollArea);

    Canvas = new QWidget;
    ScrollArea->setWidget(Canvas);
    Panel1 = new QFrame(Canvas);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The picture covers the whole panel so that one screen pixel is one
    // picture pixel.
    Image1 = new TImage(Panel1);

    SaveDialog1.FileName = "filename.bmp";
    SaveDialog1.Filter = "BMP图像(*.bmp)|*.bmp";
}

TForm2::~TForm2() = default;

void TForm2::LoadPicture(const TBitmap& picture)
{
    ImageWidth = picture.Width();
    ImageHeight = picture.Height();
    SavedSelection = {0, 0, ImageWidth, ImageHeight};
    ShownBitmap().Assign(picture);
    for (TBitmap& slot : HistoryBitmaps)
        slot.Assign(picture);
    Panel1->resize(ImageWidth, ImageHeight);
    Image1->setGeometry(0, 0, ImageWidth, ImageHeight);
    FormResize();
}

void TForm2::ShowSlot(int slot)
{
    ShownBitmap().Assign(HistoryBitmaps[slot]);
    Image1->update();
}

void TForm2::FormActivate()
{
    RefreshHistoryList();
    Selection = SavedSelection;
    ActiveSlot = SlotIndex;
}

void TForm2::FormDeactivate() { SavedSelection = Selection; }

void TForm2::FormResize()
{
    const int clientWidth = width();
    const int clientHeight = height();
    const int left = clientWidth > Panel1->width() ? (clientWidth - Panel1->width()) / 2 : 0;
    const int top = clientHeight > Panel1->height() ? (clientHeight - Panel1->height()) / 2 : 0;
    Panel1->move(left, top);
    Image1->setGeometry(0, 0, Panel1->width(), Panel1->height());
    // The scrolled area reaches to the panel's far edge, so a larger picture
    // scrolls and a smaller one sits centred.
    Canvas->resize(std::max(ScrollArea->viewport()->width(), left + Panel1->width()),
                   std::max(ScrollArea->viewport()->height(), top + Panel1->height()));
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TForm2::SaveShownPicture(TFileDialog& dialog)
{
    for (;;) {
        if (!dialog.Execute())
            return false;
        const QString fileName = dialog.FileName;
        if (FileExists(fileName)) {
            const int answer = MessageBoxA(nullptr, "您所指定的文件已经存在,是否覆盖?", "Question",
                                           MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDNO)
                continue;
            if (answer != IDYES)
                return false;
            if (!FileIsReplaceable(fileName)) {
                MessageBoxA(nullptr, "指定的文件正在使用,无法覆盖", "error", MB_OK | MB_ICONERROR);
                continue;
            }
        }
        // Written beside the target and swapped in only when complete; a
        // failure raises and leaves any existing file as it was.
        ShownBitmap().SaveToFile(fileName);
        MessageBoxA(nullptr, "保存成功", "OK", MB_OK);
        return true;
    }
}

bool TForm2::FormClose()
{
    const int answer = MessageBoxA(nullptr, "是否保存图像", "Question?", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES)
        return SaveShownPicture(SaveDialog1);
    return answer == IDNO;
}

void TForm2::closeEvent(QCloseEvent* event)
{
    bool release = false;
    Application::RunGuarded([&] { release = FormClose(); });
    if (!release) {
        event->ignore();
        return;
    }
    Release();
    event->accept();
}

void TForm2::Release()
{
    --OpenDocumentCount;
    SlotFree[SlotIndex] = 1;
    if (ToolPalette)
        ToolPalette->ListBox1->clear();
    for (TBitmap& slot : HistoryBitmaps)
        slot.SetSize(0, 0);
    if (MainStatusBar) {
        MainStatusBar->SetPanelText(2, " ");
        MainStatusBar->SetPanelText(3, " ");
    }
}
