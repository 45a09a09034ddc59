#include "core/document_activation.h"

#include "core/document_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
TForm2* DocumentOf(QMdiSubWindow* window)
{
    return window ? dynamic_cast<TForm2*>(window->widget()) : nullptr;
}
}  // namespace

void TrackDocumentActivation(QMdiArea* area)
{
    auto previous = std::make_shared<QPointer<QMdiSubWindow>>();
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [previous](QMdiSubWindow* window) {
        if (*previous == window)
            return;
        if (TForm2* before = DocumentOf(previous->data()))
            before->FormDeactivate();
        *previous = window;
        if (TForm2* now = DocumentOf(window))
            now->FormActivate();
    });
}

QMdiSubWindow* AddDocumentWindow(QMdiArea* area, TForm2* document)
{
    QMdiSubWindow* window = area->addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(document->windowTitle());
    return window;
}
