#include "tools/tool_palette.h"

#include "core/document_window.h"
#include "core/history_commands.h"
#include "platform/screen.h"
#include "platform/shape.h"
#include "tools/colour_dialog.h"
#include "tools/colour_picker.h"
#include "tools/drawing_settings_bar.h"
#include "tools/tool_glyphs.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolButton>

namespace {

// The banner at the top of the palette.
QPixmap Banner()
{
    QPixmap pixmap(106, 38);
    QPainter p(&pixmap);
    QLinearGradient shade(0, 0, 106, 38);
    shade.setColorAt(0, QColor(0x18, 0x40, 0x90));
    shade.setColorAt(1, QColor(0x70, 0xB0, 0xE8));
    p.fillRect(pixmap.rect(), shade);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, "Quorrel");
    return pixmap;
}

}  // namespace

TForm3::TForm3(QWidget* owner) : QWidget(owner)
{
    setWindowTitle("Quorrelshop");
    setFixedSize(112, 464);

    auto* banner = new QLabel(this);
    banner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    banner->setGeometry(2, 2, 108, 40);
    banner->setPixmap(Banner());
    banner->setAlignment(Qt::AlignCenter);

    auto* tools = new QGroupBox("工具", this);
    tools->setGeometry(2, 44, 108, 250);
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    const struct {
        QToolButton** button;
        int row, column;
        const char* hint;
        ToolGlyph glyph;
        bool grouped;
        void (TForm3::*click)();
    } buttons[] = {
        {&SpeedButton4, 0, 0, "光标", ToolGlyph::Cursor, true, &TForm3::SpeedButton4Click},
        {&SpeedButton6, 0, 1, "选择", ToolGlyph::Select, true, &TForm3::SpeedButton6Click},
        {&SpeedButton1, 1, 0, "画点", ToolGlyph::Point, true, &TForm3::SpeedButton1Click},
        {&SpeedButton2, 1, 1, "画线", ToolGlyph::Line, true, &TForm3::SpeedButton2Click},
        {&SpeedButton5, 2, 0, "矩形", ToolGlyph::Rectangle, true, &TForm3::SpeedButton5Click},
        {&SpeedButton3, 2, 1, "椭圆", ToolGlyph::Ellipse, true, &TForm3::SpeedButton3Click},
        {&SpeedButton7, 3, 0, "历史", ToolGlyph::HistoryBrush, true, &TForm3::SpeedButton7Click},
        {&SpeedButton8, 3, 1, "橡皮擦", ToolGlyph::Eraser, true, &TForm3::SpeedButton8Click},
        {&SpeedButton11, 4, 0, "放大镜", ToolGlyph::Magnifier, true, &TForm3::SpeedButton11Click},
        {&SpeedButton9, 4, 1, "吸管", ToolGlyph::Pipette, true, &TForm3::SpeedButton9Click},
        {&SpeedButton12, 5, 0, nullptr, ToolGlyph::AB_RNULL, false, nullptr},
        {&SpeedButton10, 5, 1, nullptr, ToolGlyph::AB_RNULL, false, &TForm3::SpeedButton10Click},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(tools);
        button->setGeometry(18 + 38 * b.column, 18 + 34 * b.row, 33, 33);
        button->setAutoRaise(true);
        button->setIconSize(QSize(24, 24));
        if (b.hint)
            button->setToolTip(b.hint);
        if (b.grouped) {
            button->setIcon(GlyphIcon(b.glyph));
            button->setCheckable(true);
            ToolGroup->addButton(button);
        }
        if (const auto click = b.click)
            connect(button, &QToolButton::clicked, this, [this, click] { (this->*click)(); });
        *b.button = button;
    }
    SpeedButton4->setChecked(true);

    auto* picked = new QLabel(" 获取色:", tools);
    picked->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picked->setGeometry(6, 224, 96, 20);
    Shape1 = new TShape(picked);
    Shape1->setGeometry(62, 4, 22, 12);
    Shape1->SetBrushColor(PickedColor);
    Shape1->setCursor(Qt::PointingHandCursor);
    Shape1->installEventFilter(this);

    auto* history = new QGroupBox("历史", this);
    history->setGeometry(2, 296, 108, 150);
    ListBox1 = new QListWidget(history);
    ListBox1->setGeometry(5, 16, 98, 129);
    QFont bold = ListBox1->font();
    bold.setBold(true);
    bold.setPixelSize(12);
    ListBox1->setFont(bold);
    QPalette colours = ListBox1->palette();
    colours.setColor(QPalette::Base, QColor(0xA6, 0xCA, 0xF0));             // sky blue
    colours.setColor(QPalette::Text, palette().color(QPalette::Highlight));  // menu-highlight colour
    ListBox1->setPalette(colours);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 50);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(0, 448, 112, 16);

    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Shape1 && event->type() == QEvent::MouseButtonPress) {
        Shape1MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm3::ChooseDrawingTool(int tool, int cursor)
{
    if (SelectTool(tool))
        SetCanvasCursor(cursor);
}

void TForm3::SpeedButton1Click() { ChooseDrawingTool(ToolPoint, CursorPen); }
void TForm3::SpeedButton2Click() { ChooseDrawingTool(ToolLine, CursorPen); }
void TForm3::SpeedButton5Click() { ChooseDrawingTool(ToolRectangle, Screen::crCross); }
void TForm3::SpeedButton3Click() { ChooseDrawingTool(ToolEllipse, Screen::crCross); }
void TForm3::SpeedButton9Click() { ChooseDrawingTool(ToolColorPicker, CursorPicker); }

void TForm3::SpeedButton6Click()
{
    if (CurrentTool != ToolSelect)
        ChooseDrawingTool(ToolSelect, Screen::crCross);
}

void TForm3::SpeedButton10Click() { SelectTool(ToolSmooth); }

void TForm3::SpeedButton4Click()
{
    if (SettingsBar) {
        SettingsBar->Panel3->hide();
        SettingsBar->Panel4->hide();
    }
    CurrentTool = ToolCursor;
    SetCanvasCursor(Screen::crArrow);
    ResetSelection();
    LayOutMainToolBar();
}

void TForm3::ChooseSquareBrush(int tool)
{
    if (CurrentTool >= ToolZoomIn && SettingsBar)
        SettingsBar->Panel3->hide();
    if (OpenDocumentCount < 1) {
        SpeedButton4->setChecked(true);
    } else {
        if (CurrentTool == ToolSelect)
            ResetSelection();
        CurrentTool = tool;
        if (SettingsBar)
            SettingsBar->Panel4->show();
        SetCanvasCursor(Screen::crCross);
    }
    LayOutMainToolBar();
}

void TForm3::SpeedButton7Click() { ChooseSquareBrush(ToolHistoryBrush); }
void TForm3::SpeedButton8Click() { ChooseSquareBrush(ToolEraser); }

void TForm3::SpeedButton11Click()
{
    if (CurrentTool >= ToolZoomIn)
        return;
    if (SettingsBar) {
        SettingsBar->Panel4->hide();
        SettingsBar->Panel3->hide();
    }
    if (CurrentTool == ToolSelect)
        ResetSelection();
    if (OpenDocumentCount < 1) {
        SpeedButton4->setChecked(true);
        CurrentTool = ToolCursor;
    } else {
        SetCanvasCursor(CursorZoomIn);
        if (SettingsBar)
            SettingsBar->Panel3->show();
        const bool enlarge = !SettingsBar || SettingsBar->RadioButton1->isChecked();
        CurrentTool = enlarge ? ToolZoomIn : ToolZoomOut;
    }
    LayOutMainToolBar();
}

void TForm3::ListBox1DblClick() { JumpToHistoryEntry(ListBox1->currentRow()); }

void TForm3::Shape1MouseDown()
{
    TForm18 dialog(this);
    ShowModal(dialog);
}

void TForm3::ProgressReset() { ProgressBar1->setValue(0); }

// The bar ignores values past its end, so a long loop holds it there.
void TForm3::ProgressStep() { ProgressBar1->setValue(ProgressBar1->value() + 1); }

void TForm3::HistoryChanged(const QStringList& lines)
{
    ListBox1->clear();
    ListBox1->addItems(lines);
}

void TForm3::OperationEnded() { ProgressBar1->setValue(0); }

TForm3* Palette3() { return dynamic_cast<TForm3*>(ToolPalette); }

bool SelectTool(int tool)
{
    if (CurrentTool >= ToolZoomIn && SettingsBar)
        SettingsBar->Panel3->hide();
    if ((CurrentTool == ToolHistoryBrush || CurrentTool == ToolEraser) && SettingsBar) {
        SettingsBar->Panel4->hide();
        SettingsBar->Panel3->hide();
    }
    if (OpenDocumentCount < 1) {
        ShowToolButtonPressed(ToolCursor);
        return false;
    }
    if (CurrentTool == ToolSelect)
        ResetSelection();
    CurrentTool = tool;
    LayOutMainToolBar();
    return true;
}

void SetCanvasCursor(int cursor)
{
    if (TForm2* document = ActiveDocument())
        document->SetPictureCursor(cursor);
}

void ResetSelection()
{
    if (TForm2* document = ActiveDocument()) {
        document->Shape1->Hide();
        Selection = {0, 0, document->ImageWidth, document->ImageHeight};
    }
}

void ShowToolButtonPressed(int tool)
{
    if (TForm3* palette = Palette3())
        (tool == ToolSelect ? palette->SpeedButton6 : palette->SpeedButton4)->setChecked(true);
}

// The restore-size notification: the main window lays out its tool bar in
// its resize handler.
void LayOutMainToolBar()
{
    if (!MainForm)
        return;
    QResizeEvent restored(MainForm->size(), MainForm->size());
    QCoreApplication::sendEvent(MainForm, &restored);
}
