#include "core/document_window.h"

#include "core/jpeg_quality_dialog.h"
#include "core/workspace.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/status_bar.h"
#include "raster/files.h"
#include "raster/picture_file.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// An operation's feedback in the windows: the hourglass while it runs, and
// the palette's progress bar and history list.
class WindowFeedback : public OperationListener {
public:
    explicit WindowFeedback(OperationListener& palette) : palette_(palette) {}
    void ProgressReset() override { palette_.ProgressReset(); }
    void ProgressStep() override { palette_.ProgressStep(); }
    void OperationBegun() override
    {
        savedCursor_ = Screen::Cursor();
        Screen::SetCursor(Screen::crHourGlass);
        palette_.OperationBegun();
    }
    void HistoryChanged(const QStringList& lines) override { palette_.HistoryChanged(lines); }
    void OperationEnded() override
    {
        Screen::SetCursor(savedCursor_);
        palette_.OperationEnded();
    }

private:
    OperationListener& palette_;
    int savedCursor_ = 0;   // the screen cursor in force when the operation began
};

// The picture pixel under view coordinate c of a view at numerator /
// denominator of the picture's size: c over the scale, rounded down.
int ReducedToPicture(double c, int numerator, int denominator)
{
    return static_cast<int>(std::floor(static_cast<long double>(c) * denominator / numerator));
}

// The pointer's place in a widget with its fraction: a screen that scales
// the windows reports it between their pixels, in its place in the window,
// which Qt rounds when it maps it to the widget. That place is taken when it
// agrees with the rounded one (some events Qt makes itself carry none).
QPointF PlaceIn(const QWidget& widget, const QMouseEvent& mouse)
{
    const QPointF rounded = mouse.position();
    const QPointF exact = widget.mapFrom(widget.window(), mouse.scenePosition());
    return exact.toPoint() == rounded.toPoint() ? exact : rounded;
}

// The held buttons of a mouse event as the tools test them.
TShiftState ShiftOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? ssLeft : 0) | (buttons & Qt::RightButton ? ssRight : 0);
}

}  // namespace

TForm2::TForm2(Workspace& workspace, QWidget* owner)
    : QWidget(owner), workspace_(workspace), tools_(workspace.CanvasTools())
{
    workspace_.Drawing.EraserRadius = 0;
    document_.ShownBitmapChanged = [this] { Image1->PictureChanged(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollArea = new QScrollArea(this);
    ScrollArea->setFrameShape(QFrame::NoFrame);
    ScrollArea->setWidgetResizable(false);
    ScrollArea->setBackgroundRole(QPalette::Window);
    layout->addWidget(ScrollArea);

    Canvas = new QWidget;
    ScrollArea->setWidget(Canvas);
    // The scrolled area follows the viewport as scroll bars come and go.
    ScrollArea->viewport()->installEventFilter(this);
    Canvas->setMouseTracking(true);
    Canvas->installEventFilter(this);
    Panel1 = new QFrame(Canvas);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The picture covers the whole panel so that one screen pixel is one
    // picture pixel.
    Image1 = new TImage(Panel1);
    Image1->ShowRaster(document_.ShownBitmap());
    Image1->SetViewMapping([this](double c) { return ScreenToImage(c); });
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    Shape1 = new TMarquee(Image1);
    Image1->SetOverlay(Shape1);
    Image2 = new TImage(Panel1);
    Image2->setCursor(Screen::CursorOf(Screen::crDrag));
    Image2->installEventFilter(this);
    Image2->hide();
    BuildContextMenus();

    SetUpSaveDialog(SaveDialog1);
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
    // The marquee's menu takes the release of the press that opened it, so
    // the marquee no longer holds the mouse.
    connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { marqueePressed_ = false; });
}

void TForm2::LoadPicture(const TBitmap& picture)
{
    document_.Fill(picture);
    SavedSelection = WholePictureSelection(document_.ImageWidth, document_.ImageHeight);
    Panel1->resize(document_.ImageWidth, document_.ImageHeight);
    Image1->setGeometry(0, 0, document_.ImageWidth, document_.ImageHeight);
    FormResize();
}

long double TForm2::ZoomFactor() const
{
    return 1.0L - static_cast<long double>(0.2) * ZoomLevel;
}

int TForm2::ScreenToImage(double c) const
{
    if (Reduced())
        return ReducedToPicture(c, viewNumerator_, viewDenominator_);
    return static_cast<int>(c * ZoomFactor());
}

void TForm2::SetZoomLevel(int level)
{
    ZoomLevel = level;
    viewNumerator_ = viewDenominator_ = 1;
    SizePanel(static_cast<int>(document_.ImageWidth / ZoomFactor()),
              static_cast<int>(document_.ImageHeight / ZoomFactor()));
}

void TForm2::SetReducedView(int numerator, int denominator)
{
    if (numerator >= denominator) {
        SetZoomLevel(0);
        return;
    }
    ZoomLevel = 0;
    viewNumerator_ = numerator;
    viewDenominator_ = denominator;
    const auto reduced = [&](int size) {
        return std::max(1, static_cast<int>(static_cast<long long>(size) * numerator / denominator));
    };
    SizePanel(reduced(document_.ImageWidth), reduced(document_.ImageHeight));
}

void TForm2::FitToWindow()
{
    const int width = document_.ImageWidth;
    const int height = document_.ImageHeight;
    // The smaller of the two scales, as a fraction of whole pixels.
    if (static_cast<long long>(this->width()) * height <= static_cast<long long>(this->height()) * width)
        SetReducedView(std::max(1, this->width()), width);
    else
        SetReducedView(std::max(1, this->height()), height);
}

QString TForm2::ZoomText() const
{
    const double percent = Reduced() ? 100.0 * viewNumerator_ / viewDenominator_ : 100.0 / double(ZoomFactor());
    QString text = QString::number(percent, 'f', 1);
    if (text.endsWith(".0"))
        text.chop(2);
    return text + "%";
}

void TForm2::ShowZoomText() const
{
    if (TStatusBar* statusBar = workspace_.StatusBar(); statusBar && IsActiveDocument())
        statusBar->SetPanelText(0, ZoomText());
}

void TForm2::SizePanel(int width, int height)
{
    Panel1->resize(width, height);
    FormResize();
    ShowZoomText();
}

QSize TForm2::PanelSize() const { return Panel1->size(); }

QPoint TForm2::PanelPosition() const { return Panel1->pos(); }

void TForm2::ShowMarquee(TShapeType shape, double left, double top, double width, double height)
{
    Shape1->SetShape(shape);
    Shape1->SetBounds(left, top, width, height);
    Shape1->Show();
}

// One view pixel per layer pixel, whatever the magnifier; in a reduced view
// at the view's scale, as the picture's pixels beneath it.
void TForm2::ShowPasteLayer(const TBitmap& picture)
{
    Image2->Picture().Assign(picture);
    const auto shown = [&](int size) {
        return std::max(1, static_cast<int>(static_cast<long long>(size) * viewNumerator_ / viewDenominator_));
    };
    Image2->setGeometry(0, 0, shown(picture.Width()), shown(picture.Height()));
    const int numerator = viewNumerator_, denominator = viewDenominator_;
    Image2->SetViewMapping([numerator, denominator](double c) { return ReducedToPicture(c, numerator, denominator); });
    Image2->PictureChanged();
    Image2->show();
    Image2->raise();
}

void TForm2::HidePasteLayer() { Image2->hide(); }

void TForm2::SetPictureCursor(int cursor)
{
    pictureCursor_ = cursor;
    Image1->setCursor(Screen::CursorOf(cursor));
}

void TForm2::Image1MouseDown(TShiftState shift, double X, double Y)
{
    if (tools_)
        tools_->MouseDown(*this, shift, X, Y);
}

void TForm2::Image1MouseMove(TShiftState shift, double X, double Y)
{
    if (tools_)
        tools_->MouseMove(*this, shift, X, Y);
}

void TForm2::Image1MouseUp(TShiftState shift, double X, double Y)
{
    if (tools_)
        tools_->MouseUp(*this, shift, X, Y);
}

void TForm2::Shape1MouseDown(TShiftState shift)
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
    if (tools_)
        tools_->SelectAll(*this);
}

void TForm2::N3Click()
{
    if (tools_)
        tools_->CancelSelection(*this);
}

void TForm2::N4Click()
{
    if (tools_)
        tools_->CopyFromMarquee(*this);
}

void TForm2::N5Click()
{
    if (tools_)
        tools_->Paste(*this);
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
    if (watched == ScrollArea->viewport()) {
        if (type == QEvent::Resize)
            FormResize();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    QPointF at = PlaceIn(*static_cast<QWidget*>(watched), *mouse);
    // A pointer on the picture's last half pixel, where a screen scales the
    // windows, is rounded past its edge: Qt hands the event to the scrolled
    // area around it.
    if (watched == Canvas) {
        at = Image1->mapFrom(Canvas, at);
        if (!QRectF(Image1->rect()).contains(at))
            return false;
        watched = Image1;
    }
    const TShiftState shift = ShiftOf(mouse->buttons());
    Application::RunGuarded([&] {
        if (watched == Image2) {
            const QPoint onLayer = at.toPoint();
            if (type == QEvent::MouseButtonPress)
                Image2MouseDown(onLayer.x(), onLayer.y());
            else if (type == QEvent::MouseMove)
                Image2MouseMove(shift, onLayer.x(), onLayer.y());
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
                Shape1MouseDown(shift);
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

OperationResults TForm2::ApplyOperation(const ImageOperation& operation, const OperationArguments& arguments,
                                        bool confineToSelection, const QStringList& fields)
{
    WindowFeedback feedback(workspace_.Palette());
    TSelection selection = workspace_.Selection();
    OperationFrame frame(selection, confineToSelection, &feedback);
    // The frame clamps the selection to the picture, or takes the whole
    // picture, and the selection keeps that, even when the run fails.
    const auto keepSelection = qScopeGuard([&] {
        if (tools_)
            tools_->SetSelection(selection);
    });
    return document_.RunOperation(operation, arguments, frame, fields);
}

void TForm2::CommitEdit(const QString& label, const std::function<void(TBitmap& picture)>& edit)
{
    document_.CommitEdit(label, edit);
    RefreshHistoryList();
}

void TForm2::RefreshHistoryList() { workspace_.Palette().HistoryChanged(document_.History.ListLines()); }

void TForm2::FormActivate()
{
    RefreshHistoryList();
    if (tools_)
        tools_->SetSelection(SavedSelection);
    workspace_.ActiveSlot = SlotIndex;
    ShowZoomText();
}

void TForm2::FormDeactivate() { SavedSelection = workspace_.Selection(); }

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

void SetUpSaveDialog(TSaveDialog& dialog)
{
    dialog.FileName = "filename.bmp";
    dialog.Filter = SaveFilter();
}

bool TForm2::SaveShownPicture(TFileDialog& dialog)
{
    for (;;) {
        if (!dialog.Execute())
            return false;
        // A name whose extension names no written format gets the chosen
        // type's: the file's bytes are always of the format its name says.
        const std::vector<const PictureFormat*> written = WrittenFormats();
        const int chosen = std::clamp(dialog.FilterIndex, 1, static_cast<int>(written.size())) - 1;
        const QString fileName = NameToSaveAs(dialog.FileName, *written[chosen]);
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
        PictureWriteOptions options;
        if (WrittenFormatOfName(fileName).TakesQuality) {
            TJpegQualityDialog quality(this, options.JpegQuality);
            if (ShowModal(quality) != QDialog::Accepted)
                return false;
            options.JpegQuality = quality.Quality;
        }
        // Written beside the target and swapped in only when complete; a
        // failure raises and leaves any existing file as it was.
        WritePictureFile(fileName, document_.ShownBitmap(), options);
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
    // The palette lists the active document's history, and the status bar
    // shows its view's size; another document's closing leaves them.
    const bool active = IsActiveDocument();
    if (active)
        workspace_.Palette().HistoryChanged({});
    released_ = true;
    workspace_.ReleaseSlot(SlotIndex);
    document_.History.Release();
    if (TStatusBar* statusBar = workspace_.StatusBar()) {
        statusBar->SetPanelText(2, " ");
        statusBar->SetPanelText(3, " ");
        statusBar->SetPanelText(4, " ");
        if (active)
            statusBar->SetPanelText(0, " ");
    }
}

bool TForm2::ClosedWhileActive() const { return released_ && workspace_.ActiveSlot == SlotIndex; }

bool TForm2::IsActiveDocument() const { return !released_ && workspace_.ActiveSlot == SlotIndex; }
