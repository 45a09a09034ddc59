#include "shell/screen_capture.h"

#include "core/document_pool.h"
#include "core/program_state.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/screen_pixels.h"
#include "raster/bit_blt.h"
#include "shell/capture_overlay.h"
#include "shell/capture_settings_dialog.h"
#include "shell/main_window.h"

#include <QEventLoop>
#include <optional>
#include <QTimer>
#include <QWindow>

int CaptureWholeScreen = 0;
int CaptureMode = 11;
int Dragging = 0;
int FirstMove = 0;
TForm17* Form17 = nullptr;

namespace {

// Lets the window system catch up for the given time, handling its events
// but no user input.
void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Takes the main window off the screen for the capture and brings it back
// in its normal state afterwards, also when the capture fails.
class MinimisedMainWindow {
public:
    explicit MinimisedMainWindow(TForm1& window) : window_(window)
    {
        window_.setWindowState(Qt::WindowMaximized);
        window_.setWindowState(Qt::WindowMinimized);
        Wait(100);
        // Without a window manager to honour it, minimising leaves the
        // window on the screen; it must not be in the picture.
        if (window_.windowHandle() && window_.windowHandle()->isExposed()) {
            window_.hide();
            Wait(100);
        }
    }
    ~MinimisedMainWindow()
    {
        window_.setWindowState(Qt::WindowNoState);
        window_.show();
    }
    void MinimiseAgain() { window_.setWindowState(window_.windowState() | Qt::WindowMinimized); }

private:
    TForm1& window_;
};

// The cross cursor for a region capture, back to the default afterwards.
class CrossCursor {
public:
    CrossCursor() { Screen::SetCursor(Screen::crCross); }
    ~CrossCursor() { Screen::SetCursor(Screen::crDefault); }
};

}  // namespace

void CaptureScreenArea(TForm1& mainWindow)
{
    const bool minimise = CaptureMode < 10;
    const bool region = CaptureMode == 2 || CaptureMode == 12;
    std::optional<MinimisedMainWindow> minimised;
    if (minimise)
        minimised.emplace(mainWindow);
    else
        Wait(100);   // the settings dialog that just closed must be gone from the picture
    std::optional<CrossCursor> cross;
    TBitmap screen;
    if (region) {
        cross.emplace();
        Screen::CopyScreen(screen);
        Form17->ShowStill(screen);
        ShowModal(*Form17);
        Wait(200);
    } else {
        Selection = {0, 0, Screen::Width(), Screen::Height()};
    }
    if (minimised)
        minimised->MinimiseAgain();
    NewImageWidth = Selection.SelRight - Selection.SelLeft;
    NewImageHeight = Selection.SelBottom - Selection.SelTop;
    // A click without a drag encloses nothing: there is no picture to make.
    if (NewImageWidth <= 0 || NewImageHeight <= 0)
        return;
    if (!region)
        Screen::CopyScreen(screen);
    TBitmap picture;
    picture.SetSize(NewImageWidth, NewImageHeight);
    BitBlt(picture, 0, 0, NewImageWidth, NewImageHeight, screen, Selection.SelLeft, Selection.SelTop, SRCCOPY);
    IncomingBitmap->Assign(picture);
    IncomingTitle = "截屏";
    OpenDocumentWindow();
}

void TForm1::N62Click()
{
    CaptureWholeScreen = 1;
    CaptureCommand();
}

void TForm1::N63Click()
{
    CaptureWholeScreen = 0;
    CaptureCommand();
}

void TForm1::CaptureCommand()
{
    TForm16 dialog(this);
    ShowModal(dialog);
    if (DialogAccepted)
        CaptureScreenArea(*this);
}
