/*
 * Gives each test a workspace with its settings bar, tool controller and palette, and opens
 * documents into the workspace's pool. The pieces are made in order, each built on those before
 * it, and torn down in reverse with the documents first.
 */
#include "tests/support/document_fixture.h"

#include "tools/tool_table.h"

#include <QListWidget>
#include <QRadioButton>

void DocumentFixture::SetUp() { MakeWorkspace(nullptr); }

void DocumentFixture::MakeWorkspace(TStatusBar* statusBar)
{
    workspace_ = std::make_unique<Workspace>(nullptr, statusBar);
    settings_ = std::make_unique<TDrawingSettingsBar>(&panel2_, &panel3_, &panel4_, *workspace_);
    tools_ = std::make_unique<ToolController>(*workspace_, *settings_);
    palette_ = std::make_unique<TForm3>(*tools_);
    workspace_->SetPalette(palette_.get());
}

void DocumentFixture::TearDown()
{
    documents_.clear();
    palette_.reset();
    tools_.reset();
    settings_.reset();
    workspace_.reset();
}

TForm2& DocumentFixture::OpenDocument(const TBitmap& picture, int slot)
{
    // The fixture owns each document, so it lives until teardown and goes before the workspace it
    // was made with.
    documents_.push_back(std::make_unique<TForm2>(*workspace_, nullptr));
    TForm2& document = *documents_.back();
    document.SlotIndex = workspace_->TakeSlot(document, slot);
    document.LoadPicture(picture);
    document.FormActivate();
    return document;
}

QStringList DocumentFixture::HistoryLines() const
{
    QStringList lines;
    for (int i = 0; i < palette_->ListBox1->count(); ++i)
        lines << palette_->ListBox1->item(i)->text();
    return lines;
}

void DocumentFixture::UseTool(int tool)
{
    // The magnifier's two directions share the zoom-in button; the settings bar's radio button and
    // the controller's direction choice tell them apart.
    if (tool != ToolZoomIn && tool != ToolZoomOut) {
        tools_->Choose(tool);
        return;
    }
    (tool == ToolZoomIn ? settings_->RadioButton1 : settings_->RadioButton2)->setChecked(true);
    tools_->Choose(ToolZoomIn);   // the magnifier's button
    tools_->ChooseZoomDirection(tool == ToolZoomIn);
}
