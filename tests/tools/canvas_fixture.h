#pragma once
// A document window with the canvas tools as its handler, the palette, a
// status bar and the settings groups, and mouse events sent to the picture
// as the window system would send them.
#include "platform/status_bar.h"
#include "tests/support/document_fixture.h"

#include <memory>

class CanvasFixture : public DocumentFixture {
protected:
    void SetUp() override;

    // A shown document window of the picture, made active.
    TForm2& OpenShown(const TBitmap& picture);

    // Mouse events on the picture view at view pixel (x, y).
    void Press(TForm2& window, int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void DragTo(TForm2& window, int x, int y);
    void Release(TForm2& window, int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // Press, drags along the way, release at the end.
    void Stroke(TForm2& window, QPoint from, QPoint to);
    // A move with no button held.
    void Hover(TForm2& window, int x, int y);

    std::unique_ptr<TStatusBar> statusBar_;
};
