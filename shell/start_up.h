#pragma once
// Start-up: the main window, shown, with the pictures named on the command
// line open in it.
#include <QStringList>
#include <memory>

class TForm1;

// arguments as the application gives them: the program's name, then the
// file names, with Qt's own options (such as -platform) already taken out.
// Every other argument is a file name, opened as Open would open it.
std::unique_ptr<TForm1> StartMainWindow(const QStringList& arguments);
