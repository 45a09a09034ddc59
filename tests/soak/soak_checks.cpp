// The invariants a user relies on after every action of the soak.
#include "tests/soak/soak_actions.h"

#include "core/document_window.h"
#include "core/workspace.h"
#include "shell/main_window.h"
#include "tools/tool_palette.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The frontmost document window that shows its picture, if any.
QMdiSubWindow* FrontDocument(const QMdiArea& area)
{
    // StackingOrder runs from bottom to top, so the reverse walk meets the topmost document first;
    // hidden and minimised frames are passed over.
    const QList<QMdiSubWindow*> stack = area.subWindowList(QMdiArea::StackingOrder);
    for (auto frame = stack.crbegin(); frame != stack.crend(); ++frame)
        if (dynamic_cast<TForm2*>((*frame)->widget()) && (*frame)->isVisible() && !(*frame)->isMinimized())
            return *frame;
    return nullptr;
}

QString CheckPicture(const TForm2& window)
{
    const PictureDocument& document = window.Document();
    const int width = document.ImageWidth, height = document.ImageHeight;
    if (width < 1 || height < 1)
        return QString("a document of %1 x %2 pixels").arg(width).arg(height);
    // The shown bitmap and the history's current state must both match the document's size and
    // expose their last scan line.
    const TBitmap* rasters[] = {&document.ShownBitmap(), &document.History.CurrentState()};
    for (const TBitmap* raster : rasters)
        if (raster->Width() != width || raster->Height() != height || !raster->ScanLine(height - 1))
            return QString("a %1 x %2 document holds a %3 x %4 raster").arg(width).arg(height).arg(raster->Width()).arg(raster->Height());
    const int states = document.History.ListedStateCount();
    // The history must list at least one state and fewer than HistoryDepth.
    if (states < 1 || states >= HistoryDepth)
        return QString("a history of %1 states").arg(states);
    return {};
}

}  // namespace

// Returns the first broken invariant it meets: the window and palette first, then slots and
// counts, then the active document and its history list.
QString SoakProgram::Check() const
{
    if (!main_->isVisible())
        return "the main window is gone";
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return "a popup or dialog is still open";
    if (const QWidget* grabber = QWidget::mouseGrabber())
        return QString("a window still holds the mouse: %1 \"%2\"")
            .arg(grabber->metaObject()->className(), grabber->windowTitle());
    // A QPointer reads null once the palette has been deleted, rather than dangling.
    const QPointer<TForm3> palette = main_->Palette;
    if (!palette)
        return "the palette is gone";
    if (palette->parentWidget() && palette->parentWidget()->isMaximized())
        return "the palette is maximised";

    const Workspace& workspace = main_->Shared();
    int inUse = 0;
    for (int slot = 0; slot < MaxDocuments; ++slot) {
        if (workspace.SlotFree(slot))
            continue;
        ++inUse;
        const TForm2* window = workspace.DocumentWindows(slot);
        // Each used slot's window must record that same slot as its own.
        if (!window || window->SlotIndex != slot)
            return QString("slot %1 holds another window").arg(slot);
        if (const QString fault = CheckPicture(*window); !fault.isEmpty())
            return QString("slot %1: %2").arg(slot).arg(fault);
    }
    int frames = 0;
    for (QMdiSubWindow* frame : main_->ClientArea->subWindowList())
        frames += dynamic_cast<TForm2*>(frame->widget()) != nullptr;
    // Slots in use, the workspace's count and the TForm2 frames in the area must all agree.
    if (inUse != workspace.OpenDocumentCount() || frames != inUse)
        return QString("%1 slots in use, %2 counted, %3 document windows").arg(inUse).arg(workspace.OpenDocumentCount()).arg(frames);

    QStringList listed;
    for (int i = 0; i < palette->ListBox1->count(); ++i)
        listed << palette->ListBox1->item(i)->text();
    const TForm2* active = workspace.ActiveDocument();
    if (!active)
        return inUse && FrontDocument(*main_->ClientArea) ? "documents are open but none is active" : QString();
    // The palette aside, the frame shows active the active document. A click
    // on a minimised document's title bar makes it active where it lies, as
    // on the desktop; any other active document is the one in front.
    if (const QMdiSubWindow* shown = main_->ClientArea->activeSubWindow();
        shown && dynamic_cast<TForm2*>(shown->widget()) && shown->widget() != active)
        return QString("the active document \"%1\" is not the one the frame shows active, \"%2\"")
            .arg(active->windowTitle(), shown->widget()->windowTitle());
    // Skipped when the active document lies minimised, since clicking a minimised title bar
    // activates it in place.
    if (QMdiSubWindow* front = FrontDocument(*main_->ClientArea);
        front && front->widget() != active && !active->parentWidget()->isMinimized())
        return QString("the active document \"%1\" is not the one in front, \"%2\"")
            .arg(active->windowTitle(), front->widget()->windowTitle());
    // Undo and redo leave the list as it was, marker included, so the states
    // listed are compared without it.
    const auto unmarked = [](QStringList lines) {
        // The marker is stripped from both lists, so only the states are compared.
        lines.replaceInStrings("→", "");
        return lines;
    };
    const QStringList kept = active->Document().History.ListLines();
    if (unmarked(listed) != unmarked(kept))
        return QString("the history list shows [%1], the active document has [%2]").arg(listed.join(", "), kept.join(", "));
    return {};
}
