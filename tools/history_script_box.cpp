/*
 * Writes the active document's history as a command line or as Python, puts that text on the
 * clipboard, and then shows it in a modal box. The box keeps its own copy of the text for Text()
 * and shows it read-only in a fixed-width font, wrapped at the widget's width.
 */
#include "tools/history_script_box.h"

#include "core/document_window.h"
#include "core/workspace.h"
#include "document/history_script.h"
#include "platform/dialogs.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

THistoryScriptBox::THistoryScriptBox(const QString& caption, const QString& text, QWidget* owner)
    : QDialog(owner), text_(text)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("已复制到剪贴板：", this));
    auto* view = new QPlainTextEdit(text, this);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setMinimumSize(560, 220);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText("确定");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CopyHistoryScript(Workspace& workspace, ScriptKind kind, QWidget* owner)
{
    const TForm2* document = workspace.ActiveDocument();
    if (!document)
        return;
    // Both forms are written at once and only the one asked for is used. The clipboard is set
    // before the box opens, because the box's label already says the text was copied.
    const HistoryScript script = WriteHistoryScript(document->Document());
    const bool commandLine = kind == ScriptKind::CommandLine;
    const QString& text = commandLine ? script.CommandLine : script.Python;
    QGuiApplication::clipboard()->setText(text);
    THistoryScriptBox box(commandLine ? "历史：命令行" : "历史：Python代码", text, owner);
    ShowModal(box);
}
