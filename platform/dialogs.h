#pragma once
// Modal showing of dialogs and the standard file dialogs, each through a
// replaceable hook so that a test can fill and accept them.
#include <QDialog>
#include <QString>
#include <functional>

class QFileDialog;

// Shows a dialog modally and returns its result code.
int ShowModal(QDialog& dialog);
using ShowModalHook = std::function<int(QDialog&)>;
ShowModalHook SetShowModalHook(ShowModalHook hook);

// Connects a button to a handler that runs under the error display, so a
// conversion error in a dialog leaves the dialog open.
class QAbstractButton;
void ConnectGuarded(QAbstractButton* button, std::function<void()> handler);

// The foot of a dialog: a row at the right of body with the accepting
// button (okText, the default, pressed by Enter) and "取消"; the caller
// connects them.
class QBoxLayout;
class QPushButton;
struct DialogButtons {
    QPushButton* Ok;
    QPushButton* Cancel;
};
DialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& body, const QString& okText = "确定");

// A file dialog with a filter in the form "Description|*.a;*.b|...".
class TFileDialog {
public:
    enum class Mode { Open, Save };
    explicit TFileDialog(Mode mode) : mode_(mode) {}
    virtual ~TFileDialog() = default;

    QString FileName;
    QString Filter;
    int FilterIndex = 1;   // the filter's entry chosen, from 1
    QString Title;
    Mode DialogMode() const { return mode_; }

    // Runs the dialog; true when the user chose a file (then in FileName,
    // and the type chosen in FilterIndex).
    bool Execute();

    using Hook = std::function<bool(TFileDialog&)>;
    static Hook SetHook(Hook hook);

protected:
    // Sets up the dialog shown to the user when no hook is installed.
    virtual void Prepare(QFileDialog& dialog) const;

private:
    Mode mode_;
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(Mode::Save) {}
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(Mode::Open) {}
};

// An open dialog with a pane beside the file list that shows a thumbnail of
// the selected picture and its size in pixels.
class TOpenPictureDialog : public TOpenDialog {
protected:
    void Prepare(QFileDialog& dialog) const override;
};

// "Desc|*.a;*.b|Desc2 (*.c)|*.c" becomes "Desc (*.a *.b);;Desc2 (*.c) (*.c)";
// the file dialogs show only the descriptions.
QString QtFilterFromPipeFilter(const QString& filter);
