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

// The frontmost shown document window of the area other than leaving.
QMdiSubWindow* FrontDocumentWindow(QMdiArea& area, const QMdiSubWindow* leaving)
{
    const QList<QMdiSubWindow*> backToFront = area.subWindowList(QMdiArea::StackingOrder);
    for (auto window = backToFront.crbegin(); window != backToFront.crend(); ++window)
        if (*window != leaving && !(*window)->isHidden() && DocumentOf(*window))
            return *window;
    return nullptr;
}

// Watches a document's window: once the active document has closed (its
// slot freed, its window hidden), activates the document in front.
class ActivationHandOver : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide)
            return false;
        // Null for a window already being destroyed.
        auto* window = qobject_cast<QMdiSubWindow*>(watched);
        const TForm2* document = DocumentOf(window);
        // A window hidden with the whole frame is not hidden itself.
        if (document && window->isHidden() && window->mdiArea() && document->ClosedWhileActive()) {
            if (QMdiSubWindow* next = FrontDocumentWindow(*window->mdiArea(), window))
                BringDocumentToFront(next);
        }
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
