#pragma once
// The application object: its title, and the error display that shows any
// exception a command raises and lets the program go on.
#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <functional>

// Qt's own dialogs and buttons speak Chinese, as on a Chinese desktop, when
// Qt's translations are installed; and Qt keeps no settings file (the file
// dialogs' last folder and history, the colour dialog's custom colours): the
// program reads and writes no configuration between runs.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    // Catches what an event handler throws and shows it.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts_;
};

namespace Application {

void SetTitle(const QString& title);
QString Title();

// The error display: the exception's message (MessageOf: running out of
// memory has its own) with "。" added when it does not end a sentence, titled
// with the application title, error icon, OK button.
void ShowException(const std::exception& error);
// The same for something thrown that is not an exception object.
void ShowUnknownException();

struct ErrorDisplayCall {
    QString Title;
    QString Message;
};
using ErrorDisplayHook = std::function<void(const ErrorDisplayCall&)>;
// Replaces how the error display is presented (empty: the real box).
ErrorDisplayHook SetErrorDisplayHook(ErrorDisplayHook hook);

// Runs a command; an exception it raises goes to the error display. Returns
// false when the command was abandoned that way.
bool RunGuarded(const std::function<void()>& command);

}  // namespace Application
