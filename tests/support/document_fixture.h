#pragma once
// A tool palette and document windows registered in the pool, as the main
// window would have them; the pool and the shared state are reset around
// every test.
#include "core/document_window.h"
#include "tools/tool_palette.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the given pool slot with a new document of the picture and
    // activates it.
    TForm2& OpenDocument(const TBitmap& picture, int slot = 0);
    // The lines of the palette's history list.
    QStringList HistoryLines() const;

    std::unique_ptr<TForm3> palette_;
    std::vector<std::unique_ptr<TForm2>> documents_;
};
