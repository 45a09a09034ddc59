#include "shell/start_up.h"

#include "shell/main_window.h"

std::unique_ptr<TForm1> StartMainWindow(const QStringList& arguments)
{
    auto mainWindow = std::make_unique<TForm1>();
    // Shown first: the documents report their history to the palette, which
    // the first showing makes.
    mainWindow->show();
    mainWindow->OpenPictureFiles(arguments.mid(1));
    return mainWindow;
}
