/*
 * The main window: a strip of tool buttons and settings panels above a multi-document area, a
 * status bar below, and the handlers of the file, help and About commands. The constructor builds
 * the shared Workspace first. Next comes the tool bar, whose settings bar takes that workspace,
 * then the ToolController, which takes the settings bar, and then the menu. The tool palette is
 * made on first show. Closing the window asks each document window to close in turn and keeps the
 * window open at the first refusal.
 */
#include "shell/main_window.h"

#include "core/document_activation.h"
#include "core/document_window.h"
#include "core/new_dialog.h"
#include "core/picture_sources.h"
#include "core/tool_window.h"
#include "core/workspace.h"
#include "dialogs/grey_comparison_dialog.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/screen_pixels.h"
#include "platform/shape.h"
#include "platform/shell_execute.h"
#include "platform/status_bar.h"
#include "raster/bit_blt.h"
#include "raster/files.h"
#include "raster/picture_formats.h"
#include "shell/about_box.h"
#include "shell/capture_overlay.h"
#include "tools/drawing_settings_bar.h"
#include "tools/tool_controller.h"
#include "tools/tool_palette.h"
#include "tools/tool_table.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

TForm1::TForm1()
{
    setWindowTitle("QUORREL图像处理");
    setAcceptDrops(true);
    // Its own size and place where the screen holds them.
    setGeometry(Screen::FitOnScreen(QRect(226, 179, 738, 632)));

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CoolBar1 = new QFrame(client);
    CoolBar1->setFixedHeight(41);
    CoolBar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    column->addWidget(CoolBar1);
    ClientArea = new QMdiArea(client);
    ClientArea->setBackground(palette().color(QPalette::Dark));
    // A window reaching past the workspace can be scrolled to.
    ClientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ClientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(ClientArea, 1);
    setCentralWidget(client);
    // Five panels given by width; the second starts with the colour readout for white.
    StatusBar2 = new TStatusBar({80, 200, 50, 50, 50}, this);
    StatusBar2->SetPanelText(1, "RGB:(255,255,255)");
    setStatusBar(StatusBar2);

    workspace_ = std::make_unique<Workspace>(ClientArea, StatusBar2);
    workspace_->Drawing.FillColor = 0xFFFFFF;
    BuildToolBar();
    tools_ = std::make_unique<ToolController>(*workspace_, *drawingSettings_);
    BuildMainMenu();

    SetUpSaveDialog(SaveDialog1);
    // Open tells the formats apart by content; the filter lists every
    // format of the table.
    OpenPictureDialog1.Filter = OpenFilter();

    TrackDocumentActivation(ClientArea);
    connect(ClientArea, &QMdiArea::subWindowActivated, this, [this] { DrawingSettings->ShowEraserRadius(); });
    // Must come after BuildMainMenu: the paste action N49 is looked up by name and starts disabled
    // there, and only this signal enables it.
    connect(tools_.get(), &ToolController::PasteAvailable, this,
            [this] { findChild<QAction*>("N49")->setEnabled(true); });
    HelpFilePath = QDir::currentPath() + "/help.chm";
    // Number 15 stays undefined: the resources hold no cursor of that name.
    const char* const cursorNames[] = {"AC_PEN", "AC_SUCK", "AC_UPZOOM", "AC_DOWNZOOM", "AC_UNZOOM", "AC_REC"};
    // Cursor numbers run on from CursorPen, one for each of the six resource names in order.
    for (int i = 0; i < 6; ++i)
        Screen::RegisterCursor(CursorPen + i, LoadCursorA(cursorNames[i]));
}

TForm1::~TForm1()
{
    // The workspace's windows close with it; what it signals then must not
    // reach this half-destroyed window.
    ClientArea->blockSignals(true);
    // The document windows and the palette hold the workspace and the tools,
    // so they go first.
    qDeleteAll(ClientArea->subWindowList());
}

void TForm1::BuildToolBar()
{
    Panel1 = new QFrame(CoolBar1);
    // Its width stays 0 until CoolBar1's first resize, when eventFilter sets it to the band's
    // width less 4.
    Panel1->setGeometry(2, 1, 0, 39);
    const struct {
        QToolButton** button;
        int left;
        const char* hint;
        const char* glyph;
        void (TForm1::*command)();
    } buttons[] = {
        {&SpeedButton1, 4, "另存为", ":/glyphs/save.xpm", &TForm1::N17Click},
        {&SpeedButton2, 40, "新建", ":/glyphs/new.xpm", &TForm1::N2Click},
        {&SpeedButton3, 76, "打开", ":/glyphs/open.xpm", &TForm1::N3Click},
    };
    // Three buttons 36 pixels apart, each calling the same handler as its menu item through
    // Application::RunGuarded.
    for (const auto& b : buttons) {
        auto* button = new QToolButton(Panel1);
        button->setGeometry(b.left, 3, 33, 33);
        button->setAutoRaise(true);
        button->setToolTip(b.hint);
        button->setIcon(QIcon(b.glyph));
        button->setIconSize(QSize(24, 24));
        const auto command = b.command;
        connect(button, &QToolButton::clicked, this,
                [this, command] { Application::RunGuarded([this, command] { (this->*command)(); }); });
        *b.button = button;
    }

    const struct {
        QFrame** panel;
        int width;
        bool shown;
    } panels[] = {{&Panel2, 332, true}, {&Panel3, 149, false}, {&Panel4, 93, false}};
    // The three panels share one place at x 120, and only Panel2 starts visible; FormResize later
    // moves Panel2 beside whichever of the others is shown.
    for (const auto& p : panels) {
        auto* panel = new QFrame(Panel1);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(120, 1, p.width, 37);
        panel->setVisible(p.shown);
        *p.panel = panel;
    }
    drawingSettings_ = std::make_unique<TDrawingSettingsBar>(Panel2, Panel3, Panel4, *workspace_);
    DrawingSettings = drawingSettings_.get();
    connect(DrawingSettings, &TDrawingSettingsBar::LayoutChanged, this, [this] { FormResize(); });
    // The band follows the tool bar's width, and the panels follow the band.
    CoolBar1->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CoolBar1 && event->type() == QEvent::Resize) {
        Panel1->resize(CoolBar1->width() - 4, Panel1->height());
        FormResize();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // FormShow runs only on the first show, so later show events make no second palette.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    workspace_->ActiveSlot = 0;
    workspace_->Drawing.BackgroundColor = 0xFFFFFF;
    workspace_->Drawing.LineColor = 0;
    // Made here, not in the constructor; it takes the ToolController, and the workspace is given
    // it right after.
    Palette = new TForm3(*tools_);
    workspace_->SetPalette(Palette);
    // Its close box minimises it: the workspace and the tools keep reporting
    // to it.
    new ToolWindow(*ClientArea, Palette);
}

void TForm1::FormResize()
{
    int left;
    // Panel2 is right-aligned when there is room and otherwise placed after the other panels.
    // Example with Panel2 332 wide: a Panel1 734 wide leaves 624, more than 332, so left is 734 −
    // 334 = 400. A Panel1 400 wide leaves 290, so left is 120, or 273 when Panel3 (149) is shown.
    if (Panel2->width() >= Panel1->width() - 110) {
        if (Panel3->isHidden() && Panel4->isHidden())
            left = 120;
        else if (!Panel3->isHidden())
            left = Panel3->width() + 124;
        else
            left = Panel4->width() + 124;
    } else {
        left = Panel1->width() - 334;
    }
    Panel2->move(left, Panel2->y());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TForm1::CloseDocumentWindows()
{
    const Workspace& workspace = *workspace_;
    for (int slot = 0; slot < MaxDocuments; ++slot) {
        // Free slots are skipped. A slot still taken after close() means the user kept that
        // document: the loop stops there and leaves later documents open.
        if (workspace.SlotFree(slot))
            continue;
        // The picture asked about is the one the user sees.
        auto* window = qobject_cast<QMdiSubWindow*>(workspace.DocumentWindows(slot)->parentWidget());
        BringDocumentToFront(window);
        window->close();
        if (!workspace.SlotFree(slot))
            return false;
    }
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!CloseDocumentWindows()) {
        // Ignoring the event keeps open the main window and the documents not yet asked.
        event->ignore();
        return;
    }
    event->accept();
}

TForm2* TForm1::OpenPicture(const TBitmap& picture, const QString& title)
{
    return workspace_->OpenDocumentWindow(picture, title);
}

void TForm1::N2Click()
{
    // The dialog starts at the current background colour. Once it is accepted, its colour becomes
    // the workspace's background and the brush colour of the settings bar's Shape3 before the
    // blank picture opens.
    TForm15 dialog(this, workspace_->Drawing.BackgroundColor);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    workspace_->Drawing.BackgroundColor = dialog.Background;
    TBitmap picture;
    MakeBlankPicture(dialog.PictureWidth, dialog.PictureHeight, dialog.Background, picture);
    DrawingSettings->Shape3->SetBrushColor(dialog.Background);
    OpenPicture(picture, "新建");
}

void TForm1::N3Click()
{
    // The file is opened only when the dialog is accepted.
    if (OpenPictureDialog1.Execute())
        OpenPictureFile(OpenPictureDialog1.FileName);
}

void TForm1::N17Click()
{
    // Saves the active document's picture as shown; without an active document nothing happens.
    if (TForm2* document = workspace_->ActiveDocument())
        document->SaveShownPicture(SaveDialog1);
}

void TForm1::N5Click() { close(); }

void TForm1::N45Click()
{
    // The help file is looked for in the directory that was current when the window was built, not
    // next to the program.
    if (FileExists(HelpFilePath))
        ShellExecuteA(this, "open", HelpFilePath, nullptr, nullptr, SW_SHOWNORMAL);
    else
        MessageBoxA(nullptr, "错误：帮助文件找不到", "打开帮助失败", MB_OK);
}

void TForm1::N9Click()
{
    TForm7 dialog(this);
    ShowModal(dialog);
}

void TForm1::About1Click()
{
    TForm14 about(this);
    ShowModal(about);
}
