/*
 * Puts a scripted hook in place of each presenter for boxes, error displays, modal, file and
 * colour dialogs and shell launches; each hook takes its answer off the front of a queue and
 * records the call. The hooks the Set calls return are kept and put back on destruction.
 */
#include "tests/support/scripted_ui.h"

ScriptedUi::ScriptedUi()
{
    previousBox_ = SetMessageBoxHook([this](const MessageBoxCall& call) {
        Boxes.push_back(call);
        if (BoxAnswers.empty())
            return IDOK;
        int answer = BoxAnswers.front();
        BoxAnswers.pop_front();
        return answer;
    });
    previousError_ = Application::SetErrorDisplayHook(
        [this](const Application::ErrorDisplayCall& call) { Errors.push_back(call); });
    previousModal_ = SetShowModalHook([this](QDialog& dialog) {
        DialogTitles.push_back(dialog.windowTitle());
        if (DialogActions.empty())
            return int(QDialog::Rejected);
        auto action = std::move(DialogActions.front());
        DialogActions.pop_front();
        // Shown for real (off screen) so that its show handler runs; the
        // action fills it and presses its buttons.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        action(dialog);
        const int result = dialog.result();
        dialog.hide();
        return result;
    });
    previousFile_ = TFileDialog::SetHook([this](TFileDialog& dialog) {
        ++FileDialogsShown;
        if (FileAnswers.empty())
            return false;
        QString answer = FileAnswers.front();
        FileAnswers.pop_front();
        // An empty name is still taken off the queue, so a test can cancel one dialog and answer
        // the next.
        if (answer.isEmpty())
            return false;
        dialog.FileName = answer;
        // Filter answers are used only by dialogs given a file name; a cancelled dialog leaves
        // them queued.
        if (!FilterAnswers.empty()) {
            dialog.FilterIndex = FilterAnswers.front();
            FilterAnswers.pop_front();
        }
        return true;
    });
    previousColour_ = TColorDialog::SetHook([this](TColorDialog& dialog) {
        if (ColourAnswers.empty())
            return false;
        const std::optional<TColor> answer = ColourAnswers.front();
        ColourAnswers.pop_front();
        if (!answer)
            return false;
        dialog.Color = *answer;
        return true;
    });
    previousShell_ = SetShellExecuteHook([this](const ShellExecuteCall& call) {
        // Shell calls are recorded and reported as done, never passed on.
        ShellCalls.push_back(call);
        return true;
    });
}

ScriptedUi::~ScriptedUi()
{
    SetMessageBoxHook(previousBox_);
    Application::SetErrorDisplayHook(previousError_);
    SetShowModalHook(previousModal_);
    TFileDialog::SetHook(previousFile_);
    TColorDialog::SetHook(previousColour_);
    SetShellExecuteHook(previousShell_);
}
