#include "core/document_window.h"

#include "core/drawing_settings.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/status_bar.h"
#include "raster/files.h"

#include <QCloseEvent>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The palette, or a listener that ignores everything while there is none.
OperationListener& Palette()
{
    static OperationListener none;
    return ToolPalette ? *ToolPalette : none;
}

// An operation's feedback in the windows: the hourglass while it runs, and
// the palette's progress bar and history list.
class WindowFeedback : public OperationListener {
public:
    void ProgressReset() override { Palette().ProgressReset(); }
    void ProgressStep() override { Palette().ProgressStep(); }
    void OperationBegun() override
    {
        SavedCursor = Screen::Cursor();
        Screen::SetCursor(Screen::crHourGlass);
        Palette().OperationBegun();
    }
    void HistoryChanged(const QStringList& lines) override { Palette().HistoryChanged(lines); }
    void OperationEnded() override
    {
        Screen::SetCursor(SavedCursor);
        Palette().OperationEnded();
    }
};

}  // namespace

TForm2::TForm2(QWidget* owner) : QWidget(owner)
{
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
    Image1->ShowRaster(ShownBitmap());

    SaveDialog1.FileName = "filename.bmp";
    SaveDialog1.Filter = "BMP图像(*.bmp)|*.bmp";
}

TForm2::~TForm2() = default;

void TForm2::LoadPicture(const TBitmap& picture)
{
    Fill(picture);
    SavedSelection = {0, 0, ImageWidth, ImageHeight};
    Panel1->resize(ImageWidth, ImageHeight);
    Image1->setGeometry(0, 0, ImageWidth, ImageHeight);
    FormResize();
}

void TForm2::ShownBitmapChanged() { Image1->update(); }

OperationResults TForm2::ApplyOperation(const ImageOperation& operation, const OperationArguments& arguments)
{
    WindowFeedback feedback;
    OperationFrame frame(Selection, CurrentTool == ToolSelect, &feedback);
    return RunOperation(operation, arguments, frame);
}

void TForm2::RefreshHistoryList() { Palette().HistoryChanged(History.ListLines()); }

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
    Palette().HistoryChanged({});
    History.Release();
    if (MainStatusBar) {
        MainStatusBar->SetPanelText(2, " ");
        MainStatusBar->SetPanelText(3, " ");
    }
}
