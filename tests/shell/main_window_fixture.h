#pragma once
// The real main window, shown off screen, with every box and dialog answered
// from a script and a folder for the files a test writes.
#include "core/document_window.h"
#include "core/workspace.h"
#include "shell/main_window.h"
#include "tests/support/scripted_ui.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks a menu entry, named after its handler (N3 for N3Click).
    void Click(const char* itemName);
    QAction* Item(const char* itemName) const;
    Workspace& Shared() const { return main_->Shared(); }
    // Every item of the main menu that runs something: no menus, submenus or
    // separators.
    QList<QAction*> MenuItems() const;
    // Makes a document through New with the given field texts.
    void NewCanvas(const QString& width = "400", const QString& height = "400");
    // The window frames of the open documents, in pool order.
    QMdiSubWindow* WindowOf(int slot) const;
    int DocumentWindowCount() const;
    // The document window in front; the palette, which stays above the
    // documents, is not one.
    QMdiSubWindow* FrontDocumentWindow() const;
    QString PathOf(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    std::unique_ptr<ScriptedUi> ui_;
    std::unique_ptr<TForm1> main_;
};
