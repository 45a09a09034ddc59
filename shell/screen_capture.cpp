#include "shell/screen_capture.h"

#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/screen_pixels.h"
#include "raster/bit_blt.h"
#include "shell/capture_overlay.h"
#include "shell/capture_settings_dialog.h"
#include "shell/main_window.h"

#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <optional>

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
    explicit MinimisedMainWindow(QWidget& window) : window_(window)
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
    QWidget& window_;
};

// The cross cursor for a region capture, back to the default afterwards.
class CrossCursor {
public:
    CrossCursor() { Screen::SetCursor(Screen::crCross); }
    ~CrossCursor() { Screen::SetCursor(Screen::crDefault); }
};

}  // namespace

QRect CaptureScreenArea(QWidget& mainWindow, TForm17& overlay, const CaptureRequest& request, TBitmap& picture)
{
    std::optional<MinimisedMainWindow> minimised;
    if (request.Minimise)
        minimised.emplace(mainWindow);
    else
        Wait(100);   // the settings dialog that just closed must be gone from the picture
    std::optional<CrossCursor> cross;
    TBitmap screen;
    QRect area;
    if (!request.WholeScreen) {
        cross.emplace();
        Screen::CopyScreen(screen);
        overlay.ShowStill(screen);
        if (ShowModal(overlay) == QDialog::Accepted)
            area = overlay.Region();
        Wait(200);
    } else {
        Screen::CopyScreen(screen);
        area = QRect(0, 0, screen.Width(), screen.Height());
    }
    if (minimised)
        minimised->MinimiseAgain();
    // A click without a drag encloses nothing: there is no picture to make.
    if (area.isEmpty())
        return {};
    picture.SetSize(area.width(), area.height());
    BitBlt(picture, 0, 0, area.width(), area.height(), screen, area.left(), area.top(), SRCCOPY);
    return area;
}

void TForm1::N62Click() { CaptureCommand(true); }

void TForm1::N63Click() { CaptureCommand(false); }

void TForm1::CaptureCommand(bool wholeScreen)
{
    TForm16 dialog(this);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    if (!captureOverlay_)
        captureOverlay_ = std::make_unique<TForm17>();
    TBitmap picture;
    if (!CaptureScreenArea(*this, *captureOverlay_, {wholeScreen, dialog.MinimiseFirst()}, picture).isEmpty())
        OpenPicture(picture, "截屏");
}
