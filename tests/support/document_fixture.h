#pragma once
// A workspace with its tools and palette, as the main window would have
// them, and document windows registered in its pool; made afresh for every
// test.
#include "core/document_window.h"
#include "core/workspace.h"
#include "platform/status_bar.h"
#include "tools/drawing_settings_bar.h"
#include "tools/tool_controller.h"
#include "tools/tool_palette.h"

#include <QFrame>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Workspace& Shared() { return *workspace_; }
    // Makes the workspace with the given status bar, its tools and palette.
    void MakeWorkspace(TStatusBar* statusBar);

    // Fills the given pool slot with a new document of the picture and
    // activates it.
    TForm2& OpenDocument(const TBitmap& picture, int slot = 0);
    // Makes the tool current as a click on its palette button does (for the
    // magnifier, with its direction chosen on the settings bar).
    void UseTool(int tool);
    // The lines of the palette's history list.
    QStringList HistoryLines() const;

    std::unique_ptr<Workspace> workspace_;
    QFrame panel2_, panel3_, panel4_;
    std::unique_ptr<TDrawingSettingsBar> settings_;
    std::unique_ptr<ToolController> tools_;
    std::unique_ptr<TForm3> palette_;
    std::vector<std::unique_ptr<TForm2>> documents_;
};
