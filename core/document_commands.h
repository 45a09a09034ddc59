#pragma once
// How menu commands reach the active document: nothing happens when its pool
// slot is free; a command with a parameter dialog asks that first, shows a
// fresh dialog modally and runs only when the dialog was accepted.
#include "core/document_window.h"
#include "platform/dialogs.h"

class QWidget;

template <class Run>
void WithActiveDocument(Run&& run)
{
    if (TForm2* document = ActiveDocument())
        run(*document);
}

template <class Dialog, class Run>
void WithAcceptedDialog(QWidget* owner, Run&& run)
{
    if (!ActiveDocument())
        return;
    Dialog dialog(owner);
    ShowModal(dialog);
    if (!DialogAccepted)
        return;
    if (TForm2* document = ActiveDocument())
        run(*document);
}
