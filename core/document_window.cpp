#include "core/document_window.h"

#include "core/drawing_settings.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/status_bar.h"
#include "raster/files.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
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

// The held buttons of a mouse event as the tools test them.
TShiftState ShiftOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? ssLeft : 0) | (buttons & Qt::RightButton ? ssRight : 0);
}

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
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    Shape1 = new TMarquee(Image1);
    Image1->SetOverlay(Shape1);
    Image2 = new TImage(Panel1);
    Image2->setCursor(Screen::CursorOf(Screen::crDrag));
    Image2->installEventFilter(this);
    Image2->hide();
    BuildContextMenus();

    SaveDialog1.FileName = "filename.bmp";
    SaveDialog1.Filter = "BMP图像(*.bmp)|*.bmp";
}

TForm2::~TForm2() { delete Shape1; }

void TForm2::BuildContextMenus()
{
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction("原始大小");
    N2 = PopupMenu1->addAction("全选");
    N6 = PopupMenu1->addAction("取消粘贴");
    N5 = PopupMenu1->addAction("粘贴");
    N6->setEnabled(false);
    PopupMenu2 = new QMenu(this);
    N3 = PopupMenu2->addAction("取消选择");
    N4 = PopupMenu2->addAction("复制");
    // The items carry no object names: the main menu's items, found by name
    // from the main window, have the same ones.
    const struct {
        QAction* item;
        void (TForm2::*command)();
    } items[] = {{N1, &TForm2::N1Click}, {N2, &TForm2::N2Click}, {N3, &TForm2::N3Click},
                 {N4, &TForm2::N4Click}, {N5, &TForm2::N5Click}, {N6, &TForm2::N6Click}};
    for (const auto& i : items) {
        const auto command = i.command;
        connect(i.item, &QAction::triggered, this,
                [this, command] { Application::RunGuarded([this, command] { (this->*command)(); }); });
    }
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
}

void TForm2::LoadPicture(const TBitmap& picture)
{
    Fill(picture);
    SavedSelection = {0, 0, ImageWidth, ImageHeight};
    Panel1->resize(ImageWidth, ImageHeight);
    Image1->setGeometry(0, 0, ImageWidth, ImageHeight);
    FormResize();
}

void TForm2::ShownBitmapChanged() { Image1->update(); }

long double TForm2::ZoomFactor() const
{
    return 1.0L - static_cast<long double>(0.2) * ZoomLevel;
}

int TForm2::ScreenToImage(int c) const { return static_cast<int>(c * ZoomFactor()); }

void TForm2::SetZoomLevel(int level)
{
    ZoomLevel = level;
    Panel1->resize(static_cast<int>(ImageWidth / ZoomFactor()), static_cast<int>(ImageHeight / ZoomFactor()));
    FormResize();
}

void TForm2::SetPictureCursor(int cursor)
{
    pictureCursor_ = cursor;
    Image1->setCursor(Screen::CursorOf(cursor));
}

void TForm2::Image1MouseDown(TShiftState shift, int X, int Y)
{
    if (CanvasToolHandlers* tools = CanvasTools())
        tools->MouseDown(*this, shift, X, Y);
}

void TForm2::Image1MouseMove(TShiftState shift, int X, int Y)
{
    if (CanvasToolHandlers* tools = CanvasTools())
        tools->MouseMove(*this, shift, X, Y);
}

void TForm2::Image1MouseUp(TShiftState shift, int X, int Y)
{
    if (CanvasToolHandlers* tools = CanvasTools())
        tools->MouseUp(*this, shift, X, Y);
}

void TForm2::Shape1MouseDown(TShiftState shift, int, int)
{
    if (shift & ssRight)
        PopupMenu2->popup(QCursor::pos());
}

void TForm2::Image2MouseDown(int X, int Y)
{
    LayerGrabX = X;
    LayerGrabY = Y;
}

void TForm2::Image2MouseMove(TShiftState shift, int X, int Y)
{
    if (shift & ssLeft)
        Image2->move(Image2->x() + X - LayerGrabX, Image2->y() + Y - LayerGrabY);
}

void TForm2::PopupMenu1Popup() { N1->setEnabled(ZoomLevel >= 1 && ZoomLevel <= ZoomLimit); }

void TForm2::N1Click() { SetZoomLevel(0); }

void TForm2::N2Click()
{
    if (CanvasToolHandlers* tools = CanvasTools())
        tools->SelectAll(*this);
}

void TForm2::N3Click()
{
    if (CanvasToolHandlers* tools = CanvasTools())
        tools->CancelSelection(*this);
}

void TForm2::N4Click()
{
    if (CanvasToolHandlers* tools = CanvasTools())
        tools->CopyFromMarquee(*this);
}

void TForm2::N5Click()
{
    if (CanvasToolHandlers* tools = CanvasTools())
        tools->Paste(*this);
}

void TForm2::N6Click()
{
    Image2->hide();
    N6->setEnabled(false);
}

// Mouse events of the picture and the paste layer. A press inside the shown
// marquee belongs to the marquee, which keeps the mouse until the release; a
// right release over the picture opens its menu.
bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const TShiftState shift = ShiftOf(mouse->buttons());
    Application::RunGuarded([&] {
        if (watched == Image2) {
            if (type == QEvent::MouseButtonPress)
                Image2MouseDown(at.x(), at.y());
            else if (type == QEvent::MouseMove)
                Image2MouseMove(shift, at.x(), at.y());
            return;
        }
        if (watched != Image1)
            return;
        if (marqueePressed_) {
            if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
                marqueePressed_ = false;
            return;
        }
        switch (type) {
        case QEvent::MouseButtonPress:
            if (Shape1->Contains(at)) {
                marqueePressed_ = true;
                Shape1MouseDown(shift, at.x() - Shape1->Left(), at.y() - Shape1->Top());
            } else {
                Image1MouseDown(shift, at.x(), at.y());
            }
            break;
        case QEvent::MouseMove:
            Image1MouseMove(shift, at.x(), at.y());
            break;
        default:
            Image1MouseUp(shift, at.x(), at.y());
            if (mouse->button() == Qt::RightButton)
                PopupMenu1->popup(mouse->globalPosition().toPoint());
            break;
        }
    });
    return watched == Image1 || watched == Image2;
}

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
