#include "core/document_activation.h"

#include "core/document_window.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

TForm2* DocumentOf(QMdiSubWindow* window)
{
    return window ? dynamic_cast<TForm2*>(window->widget()) : nullptr;
}

// The frontmost shown document window of the area other than leaving;
// minimised ones count only when asked for.
QMdiSubWindow* FrontDocumentWindow(QMdiArea& area, const QMdiSubWindow* leaving, bool minimisedToo)
{
    const QList<QMdiSubWindow*> backToFront = area.subWindowList(QMdiArea::StackingOrder);
    for (auto window = backToFront.crbegin(); window != backToFront.crend(); ++window)
        if (*window != leaving && !(*window)->isHidden() && (minimisedToo || !(*window)->isMinimized()) &&
            DocumentOf(*window))
            return *window;
    return nullptr;
}

// Watches a document's window: once the active document has closed (its
// slot freed, its window hidden), activates the document in front, restored
// if need be; once the active document is minimised, activates the front one
// of those still open, so that commands act on a picture the user sees.
class ActivationHandOver : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Hide && type != QEvent::WindowStateChange)
            return false;
        // Null for a window already being destroyed.
        auto* window = qobject_cast<QMdiSubWindow*>(watched);
        const TForm2* document = DocumentOf(window);
        if (!document || !window->mdiArea())
            return false;
        QMdiSubWindow* next = nullptr;
        // A window hidden with the whole frame is not hidden itself.
        if (type == QEvent::Hide && window->isHidden() && document->ClosedWhileActive())
            next = FrontDocumentWindow(*window->mdiArea(), window, true);
        else if (type == QEvent::WindowStateChange && window->isMinimized() && document->IsActiveDocument())
            next = FrontDocumentWindow(*window->mdiArea(), window, false);
        if (next)
            BringDocumentToFront(next);
        return false;
    }
};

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

QMdiSubWindow* AddDocumentWindow(QMdiArea& area, TForm2* document)
{
    QMdiSubWindow* window = area.addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(document->windowTitle());
    window->installEventFilter(new ActivationHandOver(window));
    return window;
}

void BringDocumentToFront(QMdiSubWindow* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->mdiArea()->setActiveSubWindow(window);
}
