#pragma once
// Qt's own dialogs shown for real (off screen) in a test, instead of the
// answers of ScriptedUi.
#include "platform/dialogs.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

// While it lives, file dialogs are shown to the "user" instead of answered
// from a script.
class RealFileDialogs {
public:
    RealFileDialogs() : previous_(TFileDialog::SetHook({})) {}
    ~RealFileDialogs() { TFileDialog::SetHook(previous_); }
    RealFileDialogs(const RealFileDialogs&) = delete;
    RealFileDialogs& operator=(const RealFileDialogs&) = delete;

private:
    TFileDialog::Hook previous_;
};

// Runs act on the modal window in front once the event loop runs next, as
// a user would act on the dialog that has just appeared; act must close it.
void OnNextModalWindow(std::function<void(QWidget&)> act);

// Lets the event loop run until done() holds, or for at most half a minute;
// gives done() at the end.
bool ProcessEventsUntil(const std::function<bool()>& done);

// Records every Qt message box shown while it lives, with its buttons, and
// closes each as by its escape button.
class ShownMessageBoxes : public QObject {
public:
    ShownMessageBoxes();
    ~ShownMessageBoxes() override;

    QStringList Texts;
    QStringList ButtonTexts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
