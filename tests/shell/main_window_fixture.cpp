/*
 * Builds each test's main window on a fresh scripted UI and drives it through menu actions found
 * by their object name. NewCanvas queues its answer for the New dialog before it clicks, and the
 * window helpers read the MDI area, counting or picking only the frames whose widget is a document
 * form.
 */
#include "tests/shell/main_window_fixture.h"

#include "core/new_dialog.h"
#include "tests/support/menu_items.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <QMdiSubWindow>
#include <QPushButton>

void MainWindowFixture::SetUp()
{
    // Stops the setup if the temporary folder could not be made.
    ASSERT_TRUE(folder_.isValid());
    ui_ = std::make_unique<ScriptedUi>();
    main_ = std::make_unique<TForm1>();
    main_->show();
}

void MainWindowFixture::TearDown()
{
    // Destroys the main window before the scripted UI, the reverse of the order they were made in.
    main_.reset();
    ui_.reset();
}

QAction* MainWindowFixture::Item(const char* itemName) const
{
    return main_->findChild<QAction*>(itemName);
}

QList<QAction*> MainWindowFixture::MenuItems() const { return LeafMenuItems(*main_->menuBar()); }

void MainWindowFixture::Click(const char* itemName)
{
    QAction* action = Item(itemName);
    ASSERT_NE(action, nullptr) << itemName;
    // Runs the action's handler synchronously, so any modal dialog it opens has been answered by
    // the time the call returns.
    action->trigger();
}

void MainWindowFixture::NewCanvas(const QString& width, const QString& height)
{
    // The answer has to be queued before the click, because the dialog runs modally inside it.
    ui_->DialogActions.push_back([width, height](QDialog& dialog) {
        auto& form = dynamic_cast<TForm15&>(dialog);
        form.Edit1->setText(width);
        form.Edit2->setText(height);
        form.Button2->click();
    });
    Click("N2");
}

QMdiSubWindow* MainWindowFixture::WindowOf(int slot) const
{
    if (Shared().SlotFree(slot))
        return nullptr;
    // A document form sits inside its MDI frame, which is its parent widget.
    return qobject_cast<QMdiSubWindow*>(Shared().DocumentWindows(slot)->parentWidget());
}

int MainWindowFixture::DocumentWindowCount() const
{
    int count = 0;
    for (QMdiSubWindow* window : main_->ClientArea->subWindowList())
        count += dynamic_cast<TForm2*>(window->widget()) != nullptr;
    return count;
}

QMdiSubWindow* MainWindowFixture::FrontDocumentWindow() const
{
    const QList<QMdiSubWindow*> stack = main_->ClientArea->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists frames from back to front, so walking from the end finds the topmost
    // frame that holds a document form and skips any other frame.
    for (auto window = stack.crbegin(); window != stack.crend(); ++window)
        if (dynamic_cast<TForm2*>((*window)->widget()))
            return *window;
    return nullptr;
}
