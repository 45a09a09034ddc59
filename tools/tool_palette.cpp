/*
 * Builds the fixed-width tool palette: a banner, the tool buttons laid out from the canvas tool
 * table, the picked-colour swatch, the history list and a progress bar. Clicks pass the tool
 * number to ToolController::Choose. The controller's signals send the pressed button and the
 * swatch colour back here. The history group takes whatever height is left, and the progress bar
 * is redrawn at most once a frame while an operation runs.
 */
#include "tools/tool_palette.h"

#include "core/history_commands.h"
#include "core/workspace.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "tools/colour_dialog.h"
#include "tools/drawing_settings_bar.h"
#include "tools/history_script_box.h"
#include "tools/tool_controller.h"
#include "tools/tool_glyphs.h"
#include "tools/tool_table.h"

#include <QAction>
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

// How often a running operation's progress bar is redrawn at most.
constexpr int FrameMilliseconds = 16;
// The history group's top, its least height (a few lines of the list) and
// the progress bar's height below it.
constexpr int HistoryTop = 296;
// With HistoryTop at 296 and the progress bar's 16, this makes the palette's least height 382.
constexpr int MinimumHistoryHeight = 70;
constexpr int ProgressHeight = 16;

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

TForm3::TForm3(ToolController& tools, QWidget* owner) : QWidget(owner), tools_(tools)
{
    setWindowTitle("Quorrelshop");
    // 112 x 464; in a lower workspace the history list gives way, down to
    // a few lines, and the tools and the progress bar stay whole.
    setFixedWidth(112);
    setMinimumHeight(HistoryTop + MinimumHistoryHeight + ProgressHeight);
    setMaximumHeight(464);
    resize(112, 464);

    auto* banner = new QLabel(this);
    banner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Two pixels larger each way than the 106 x 38 banner pixmap, so the sunken frame sits around
    // it.
    banner->setGeometry(2, 2, 108, 40);
    banner->setPixmap(Banner());
    banner->setAlignment(Qt::AlignCenter);

    auto* toolBox = new QGroupBox("工具", this);
    toolBox->setGeometry(2, 44, 108, 250);
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    for (const CanvasTool& row : CanvasToolTable()) {
        if (row.Row < 0)
            continue;
        auto* button = new QToolButton(toolBox);
        // Buttons sit on a grid of 38 pixels across and 34 down, inset 18 from the group box's
        // corner.
        button->setGeometry(18 + 38 * row.Column, 18 + 34 * row.Row, 33, 33);
        button->setAutoRaise(true);
        button->setIconSize(QSize(24, 24));
        if (row.Hint)
            button->setToolTip(row.Hint);
        // The blank buttons stand outside the group of tools.
        if (row.Glyph != ToolGlyph::AB_RNULL) {
            button->setIcon(GlyphIcon(row.Glyph));
            button->setCheckable(true);
            ToolGroup->addButton(button);
        }
        if (row.Choice != ToolChoice::Inert) {
            const int tool = row.Tool;
            connect(button, &QToolButton::clicked, this, [this, tool] { tools_.Choose(tool); });
        }
        // Button names a TForm3 member that receives this button, which is how SpeedButton4 and
        // the other buttons get filled in here.
        if (row.Button)
            this->*row.Button = button;
    }
    // The cursor tool's button starts pressed. This needs a table row to have filled SpeedButton4,
    // which ShowToolButtonPressed uses for every tool except the select tool.
    SpeedButton4->setChecked(true);

    auto* picked = new QLabel(" 获取色:", toolBox);
    picked->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picked->setGeometry(6, 224, 96, 20);
    Shape1 = new TShape(picked);
    Shape1->setGeometry(62, 4, 22, 12);
    Shape1->SetBrushColor(tools.Shared().Drawing.PickedColor);
    Shape1->setCursor(Qt::PointingHandCursor);
    // The press is caught in eventFilter, which opens the colour dialog.
    Shape1->installEventFilter(this);

    HistoryBox = new QGroupBox("历史", this);
    ListBox1 = new QListWidget(HistoryBox);
    QFont bold = ListBox1->font();
    bold.setBold(true);
    bold.setPixelSize(12);
    ListBox1->setFont(bold);
    QPalette colours = ListBox1->palette();
    colours.setColor(QPalette::Base, QColor(0xA6, 0xCA, 0xF0));             // sky blue
    colours.setColor(QPalette::Text, palette().color(QPalette::Highlight));  // menu-highlight colour
    ListBox1->setPalette(colours);

    ProgressBar1 = new QProgressBar(this);
    // Fifty steps fill the bar, and ProgressStep adds one per call.
    ProgressBar1->setRange(0, 50);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    LayOutHistory();

    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    // The list's context menu writes the history as steps to run again.
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct {
        const char* caption;
        ScriptKind kind;
    } scripts[] = {{"复制为命令行", ScriptKind::CommandLine}, {"复制为Python代码", ScriptKind::Python}};
    for (const auto& script : scripts) {
        auto* action = new QAction(script.caption, ListBox1);
        const ScriptKind kind = script.kind;
        connect(action, &QAction::triggered, this,
                [this, kind] { Application::RunGuarded([this, kind] { CopyHistoryScript(tools_.Shared(), kind, this); }); });
        ListBox1->addAction(action);
    }
    // The controller only ever signals the cursor or the select button; the exclusive group
    // unchecks all the others.
    connect(&tools, &ToolController::ToolButtonShown, this, [this](int tool) { ShowToolButtonPressed(tool); });
    connect(&tools, &ToolController::ColourShown, this, [this](TColor colour) { Shape1->SetBrushColor(colour); });
    connect(&tools.Settings(), &TDrawingSettingsBar::FillStyleChanged, this,
            [this](bool filled) { ShowFigureGlyphs(filled); });
}

void TForm3::LayOutHistory()
{
    // The 2 leaves a gap above the progress bar. At the full 464 the group is 150 high and its
    // list 129; at the least 382 the group is 68 and the list 47.
    const int historyHeight = height() - ProgressHeight - 2 - HistoryTop;
    HistoryBox->setGeometry(2, HistoryTop, 108, historyHeight);
    ListBox1->setGeometry(5, 16, 98, historyHeight - 21);
    ProgressBar1->setGeometry(0, height() - ProgressHeight, 112, ProgressHeight);
}

void TForm3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutHistory();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Shape1 && event->type() == QEvent::MouseButtonPress) {
        Shape1MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// currentRow() is -1 when no row is current, and that value goes to JumpToHistoryEntry unchanged.
void TForm3::ListBox1DblClick() { JumpToHistoryEntry(tools_.Shared(), ListBox1->currentRow()); }

void TForm3::Shape1MouseDown()
{
    TForm18 dialog(this, tools_);
    ShowModal(dialog);
}

void TForm3::ProgressReset()
{
    ProgressBar1->setValue(0);
    // Starting the timer here means a step within 16 ms of the reset only moves the value, without
    // a repaint.
    progressDrawn_.start();
}

// The bar ignores values past its end, so a long loop holds it there. A step
// within a frame of the last redraw only moves the value.
void TForm3::ProgressStep()
{
    // For example, take steps at 5, 10 and 17 ms after the last redraw. The first two change the
    // value with updates off; the third repaints and restarts the timer.
    const bool redraw = !progressDrawn_.isValid() || progressDrawn_.hasExpired(FrameMilliseconds);
    ProgressBar1->setUpdatesEnabled(redraw);
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (redraw)
        progressDrawn_.start();
}

void TForm3::HistoryChanged(const QStringList& lines)
{
    // The whole list is rebuilt, so the current row is lost on each change.
    ListBox1->clear();
    ListBox1->addItems(lines);
}

void TForm3::OperationEnded()
{
    // Updates come back on here because the last ProgressStep may have left them off, which would
    // stop the reset to 0 from showing.
    ProgressBar1->setUpdatesEnabled(true);
    ProgressBar1->setValue(0);
}

void TForm3::ShowToolButtonPressed(int tool)
{
    (tool == ToolSelect ? SpeedButton6 : SpeedButton4)->setChecked(true);
}

void TForm3::ShowFigureGlyphs(bool filled)
{
    // SpeedButton5 takes the rectangle pictures and SpeedButton3 the ellipse ones.
    SpeedButton5->setIcon(GlyphIcon(filled ? ToolGlyph::AB_RBRUSH : ToolGlyph::AB_RNULL));
    SpeedButton3->setIcon(GlyphIcon(filled ? ToolGlyph::AB_EBRUSH : ToolGlyph::AB_ENULL));
}
