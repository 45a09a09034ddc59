#pragma once
// The document window: a picture with its history, shown in a scrolled panel
// inside the main window's frame, with the save question on closing.
#include "core/program_state.h"
#include "document/picture_document.h"
#include "platform/dialogs.h"
#include "platform/image.h"

#include <QWidget>

class QFrame;
class QScrollArea;

class TForm2 : public QWidget, public PictureDocument {
public:
    // Created empty; the pool fills it with LoadPicture and then shows it.
    explicit TForm2(QWidget* owner);
    ~TForm2() override;

    int SlotIndex = 0;
    int ZoomLevel = 0;
    int ZoomLimit = 4;
    // This window's selection while another window is active.
    TSelection SavedSelection;

    QScrollArea* ScrollArea;
    QWidget* Canvas;        // the scrolled area that holds the picture panel
    QFrame* Panel1;         // the picture panel, sized to the picture
    TImage* Image1;         // the picture view; it shows the shown raster
    TSaveDialog SaveDialog1;

    // Sizes the window's picture and makes the picture its shown raster and
    // every history slot (all sharing one pixel buffer).
    void LoadPicture(const TBitmap& picture);

    // Runs an image operation on the picture, confined to Selection while
    // the select tool is current, with the busy cursor and the palette's
    // progress bar and history list. Gives the results for the operation's
    // result dialog.
    OperationResults ApplyOperation(const ImageOperation& operation, const OperationArguments& arguments = {});

    // Rebuilds the palette's history list from the ring.
    void RefreshHistoryList();

    // Save dialogue loop and write of the shown raster; true when saved.
    bool SaveShownPicture(TFileDialog& dialog);

    // Window events.
    void FormActivate();
    void FormDeactivate();
    void FormResize();
    // Asks whether to save; true when the window may be released.
    bool FormClose();

protected:
    void ShownBitmapChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Release();
};
