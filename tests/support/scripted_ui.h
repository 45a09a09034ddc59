#pragma once
// Answers message boxes, file dialogs and modal dialogs from a script, and
// records every box and error display that was shown. Installed for the life
// of the object; the previous presenters come back afterwards.
#include "platform/application.h"
#include "platform/colour_dialog.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/shell_execute.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // Answers for the next message boxes, in order; a box with no queued
    // answer gets IDOK.
    std::deque<int> BoxAnswers;
    // Answers for the next file dialogs: a file name, or an empty string to
    // cancel. A dialog with no queued answer is cancelled.
    std::deque<QString> FileAnswers;
    // The type chosen in each answered file dialog, from 1; a dialog with no
    // queued type keeps the one it shows at first.
    std::deque<int> FilterAnswers;
    // What to do with the next modal dialogs, which are shown off screen
    // while the action runs; a dialog with no queued action is rejected
    // unseen (closed as by its close box).
    std::deque<std::function<void(QDialog&)>> DialogActions;
    // Answers for the next colour dialogs: a colour, or nothing to cancel. A
    // dialog with no queued answer is cancelled.
    std::deque<std::optional<TColor>> ColourAnswers;

    std::vector<MessageBoxCall> Boxes;                     // every box shown
    std::vector<Application::ErrorDisplayCall> Errors;     // every error display
    std::vector<QString> DialogTitles;                     // every modal dialog shown
    int FileDialogsShown = 0;
    std::vector<ShellExecuteCall> ShellCalls;              // files handed to the desktop

private:
    MessageBoxHook previousBox_;
    Application::ErrorDisplayHook previousError_;
    ShowModalHook previousModal_;
    TFileDialog::Hook previousFile_;
    TColorDialog::Hook previousColour_;
    ShellExecuteHook previousShell_;
};
