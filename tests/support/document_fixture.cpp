#include "tests/support/document_fixture.h"

#include <QListWidget>

void DocumentFixture::SetUp()
{
    ResetDocumentPool();
    ActiveSlot = 0;
    OpenDocumentCount = 0;
    CurrentTool = ToolCursor;
    Selection = {};
    DialogAccepted = false;
    palette_ = std::make_unique<TForm3>();
    ToolPalette = palette_.get();
}

void DocumentFixture::TearDown()
{
    documents_.clear();
    ToolPalette = nullptr;
    palette_.reset();
    ResetDocumentPool();
    OpenDocumentCount = 0;
    CurrentTool = ToolCursor;
}

TForm2& DocumentFixture::OpenDocument(const TBitmap& picture, int slot)
{
    documents_.push_back(std::make_unique<TForm2>(nullptr));
    TForm2& document = *documents_.back();
    document.SlotIndex = slot;
    DocumentWindows[slot] = &document;
    SlotFree[slot] = 0;
    ++OpenDocumentCount;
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
