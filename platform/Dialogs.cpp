/*
 * Shows modal dialogs and file dialogs through replaceable hooks kept in function-local statics; a
 * set hook takes the place of Qt's own dialog. ConnectGuarded routes a button's clicks through the
 * application's error display. File filters written as pipe-separated pairs are turned into Qt's
 * filter syntax.
 */
#include "platform/Dialogs.h"

#include "platform/Application.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QStringList>

namespace {

ShowModalHook& ModalPresenter()
{
    static ShowModalHook hook;
    return hook;
}

TFileDialog::Hook& FilePresenter()
{
    static TFileDialog::Hook hook;
    return hook;
}

}  // namespace

int ShowModal(QDialog& dialog)
{
    // An empty hook lets the real dialog run.
    if (ModalPresenter())
        return ModalPresenter()(dialog);
    return dialog.exec();
}

ShowModalHook SetShowModalHook(ShowModalHook hook)
{
    // The previous hook is returned so that a caller can put it back.
    ShowModalHook previous = std::move(ModalPresenter());
    ModalPresenter() = std::move(hook);
    return previous;
}

void ConnectGuarded(QAbstractButton* button, std::function<void()> handler)
{
    // The button is also the connection's context, so the connection ends with the button.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { Application::RunGuarded(handler); });
}

QString QtFilterFromPipeFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Parts are taken in pairs of description and patterns, and a trailing unpaired part is
    // dropped. Example: "Bitmaps|*.bmp;*.dib" becomes "Bitmaps (*.bmp *.dib)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Qt reads the patterns from the last parentheses; a description that
        // already ends with them is kept as it is.
        const QString suffix = "(" + patterns + ")";
        entries << (parts[i].endsWith(suffix) ? parts[i] : QString("%1 %2").arg(parts[i], suffix));
    }
    return entries.join(";;");
}

bool TFileDialog::Execute()
{
    if (FilePresenter())
        return FilePresenter()(*this);
    const QString qtFilter = QtFilterFromPipeFilter(Filter);
    const QString chosen = mode_ == Mode::Save
                               ? QFileDialog::getSaveFileName(nullptr, Title, FileName, qtFilter)
                               : QFileDialog::getOpenFileName(nullptr, Title, FileName, qtFilter);
    // An empty name means the dialog was cancelled, and FileName is then left as it was.
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

TFileDialog::Hook TFileDialog::SetHook(Hook hook)
{
    Hook previous = std::move(FilePresenter());
    FilePresenter() = std::move(hook);
    return previous;
}
