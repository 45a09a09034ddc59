// Start-up: the application with its title and icon, the main window, and
// the message loop until the main window closes.
#include "platform/application.h"
#include "raster/files.h"
#include "shell/main_window.h"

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
        TForm1 mainWindow;
        mainWindow.show();
        return app.exec();
    } catch (const std::exception& error) {
        Application::ShowException(error);
    } catch (...) {
        Application::ShowUnknownException();
    }
    return 0;
}
