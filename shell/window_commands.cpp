// The view and window menus: the active picture at a size below 100 % or
// fitted to its window, the histogram window, and the list of open
// documents.
#include "core/document_activation.h"
#include "core/document_window.h"
#include "core/tool_window.h"
#include "core/workspace.h"
#include "shell/main_window.h"
#include "tools/histogram_window.h"
#include "tools/tool_palette.h"

#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

void TForm1::ViewActiveDocumentAt(int numerator, int denominator)
{
    if (TForm2* document = Shared().ActiveDocument())
        document->SetReducedView(numerator, denominator);
}

void TForm1::FitActiveDocument()
{
    if (TForm2* document = Shared().ActiveDocument())
        document->FitToWindow();
}

void TForm1::ShowHistogramWindow()
{
    if (!histogram_) {
        histogram_ = new THistogramWindow(Shared());
        histogram_->setMaximumHeight(histogram_->sizeHint().height());
        auto* window = new ToolWindow(*ClientArea, histogram_, ToolWindow::Closing::Hides);
        // Left of the palette, which keeps the bottom right corner.
        if (const QWidget* palette = Palette ? Palette->parentWidget() : nullptr)
            window->move(std::max(0, palette->x() - window->width()),
                         std::max(0, palette->y() + palette->height() - window->height()));
    }
    QWidget* window = histogram_->parentWidget();
    window->showNormal();
    window->raise();
}

void TForm1::ListDocumentWindows(QMenu& windowMenu)
{
    // The items after the list's separator are the list of the last opening.
    const QList<QAction*> items = windowMenu.actions();
    const auto separator = std::find_if(items.begin(), items.end(),
                                        [](const QAction* item) { return item->objectName() == "WindowListSeparator"; });
    for (auto item = separator + 1; item < items.end(); ++item)
        delete *item;
    int number = 0;
    for (int slot = 0; slot < MaxDocuments; ++slot) {
        TForm2* document = Shared().DocumentWindows(slot);
        if (!document)
            continue;
        QAction* item = windowMenu.addAction(QString("%1 %2").arg(++number).arg(document->windowTitle()));
        item->setCheckable(true);
        item->setChecked(slot == Shared().ActiveSlot);
        auto* window = qobject_cast<QMdiSubWindow*>(document->parentWidget());
        connect(item, &QAction::triggered, this, [window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                BringDocumentToFront(window);
        });
    }
}
