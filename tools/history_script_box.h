#pragma once
// The active document's history as a command line or as Python: copied to
// the desktop's clipboard and shown in a small box to read and copy from.
#include <QDialog>
#include <QString>

class Workspace;

enum class ScriptKind { CommandLine, Python };

// The box: the text, selectable, and an OK button.
class THistoryScriptBox : public QDialog {
public:
    THistoryScriptBox(const QString& caption, const QString& text, QWidget* owner = nullptr);
    QString Text() const { return text_; }

private:
    QString text_;
};

// Nothing without an active document.
void CopyHistoryScript(Workspace& workspace, ScriptKind kind, QWidget* owner);
