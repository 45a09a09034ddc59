// Start-up: the application with its title and icon, the main window with
// the pictures named on the command line, and the message loop until the
// main window closes.
#include "platform/application.h"
#include "raster/files.h"
#include "shell/main_window.h"
#include "shell/start_up.h"

#include <QIcon>

int main(int argc, char** argv)
{
    ReportFileSizeLimitAsWriteError();
    TApplication app(argc, argv);
    Application::SetTitle("QuorrelShop");
    QIcon icon(":/icons/program32.xpm");
    icon.addFile(":/icons/program16.xpm");
    app.setWindowIcon(icon);
    try {
        const std::unique_ptr<TForm1> mainWindow = StartMainWindow(app.arguments());
        return app.exec();
    } catch (const std::exception& error) {
        Application::ShowException(error);
    } catch (...) {
        Application::ShowUnknownException();
    }
    return 0;
}
