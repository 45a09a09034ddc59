#pragma once
// The document window: a picture with its history, shown in a scrolled panel
// inside the main window's frame, with the save question on closing.
#include "core/canvas_tools.h"
#include "document/picture_document.h"
#include "platform/dialogs.h"
#include "platform/image.h"
#include "platform/marquee.h"

#include <QWidget>

class QAction;
class QFrame;
class QMenu;
class QScrollArea;
class Workspace;

// Gives a save dialog its first file name, "filename.bmp", and its filter:
// BMP first, and so chosen at first, then PNG.
void SetUpSaveDialog(TSaveDialog& dialog);

class TForm2 : public QWidget {
public:
    // Created empty; the pool fills it with LoadPicture and then shows it.
    // It takes the workspace's canvas tools as its pictures' handler.
    TForm2(Workspace& workspace, QWidget* owner);
    ~TForm2() override;

    int SlotIndex = 0;
    int ZoomLevel = 0;
    int ZoomLimit = 4;
    // This window's selection while another window is active.
    TSelection SavedSelection;
    TSaveDialog SaveDialog1;

    // The picture and its history.
    PictureDocument& Document() { return document_; }
    const PictureDocument& Document() const { return document_; }

    // Sizes the window's picture and makes the picture its shown raster and
    // every history slot (all sharing one pixel buffer).
    void LoadPicture(const TBitmap& picture);

    // Runs an image operation on the picture, confined to the workspace's
    // Selection when confineToSelection, with the busy cursor and the
    // palette's progress bar and history list. Gives the results for the
    // operation's result dialog. fields: the texts the arguments were
    // checked from, kept in the history with the new state.
    OperationResults ApplyOperation(const ImageOperation& operation, const OperationArguments& arguments,
                                    bool confineToSelection, const QStringList& fields = {});
    // Adds the picture as changed by edit to the history with its label, as
    // a merge does, and shows the new list.
    void CommitEdit(const QString& label, const std::function<void(TBitmap& picture)>& edit);

    // Rebuilds the palette's history list from the ring.
    void RefreshHistoryList();

    // Save dialogue loop and write of the shown raster, as PNG when the name
    // ends in ".png", else as BMP; true when saved.
    bool SaveShownPicture(TFileDialog& dialog);

    // The magnifier: 1 - 0.2 x ZoomLevel, formed exactly from the double 0.2.
    long double ZoomFactor() const;
    // A picture-view coordinate mapped to picture pixels, the coordinate
    // taken with its fraction where the screen scales the view: with the
    // magnifier, the product with ZoomFactor truncated toward zero; in a
    // reduced view, the picture pixel whose share of the view holds it
    // (the coordinate over the view's scale, rounded down).
    int ScreenToImage(double c) const;
    // Sets the magnifier step and sizes the picture panel to match; the
    // view is no longer reduced.
    void SetZoomLevel(int level);
    // Views below 100 %, at magnifier step 0: the picture shown at
    // numerator / denominator of its size (at least one view pixel).
    void SetReducedView(int numerator, int denominator);
    // The largest view up to 100 % that shows the whole picture in the
    // window as it is now.
    void FitToWindow();
    bool Reduced() const { return viewNumerator_ != viewDenominator_; }
    // The view's size against the picture's, as the status bar shows it:
    // "50%", "12.5%", "166.7%".
    QString ZoomText() const;
    // The cursor over the picture (a screen cursor number).
    void SetPictureCursor(int cursor);
    int PictureCursor() const { return pictureCursor_; }
    // Repaints the part of the view that shows the given picture pixels,
    // after a tool has drawn there.
    void ShowPicturePart(const QRect& pixels)
    {
        document_.NoteStroke();
        Image1->UpdatePicturePart(pixels);
    }
    // The picture panel's size and place in the window, in view pixels.
    QSize PanelSize() const;
    QPoint PanelPosition() const;

    // The marquee: the dotted outline of a selection or a figure being
    // dragged, in view pixels.
    const TMarquee& Marquee() const { return *Shape1; }
    void ShowMarquee(TShapeType shape, double left, double top, double width, double height);
    void ResizeMarquee(double width, double height) { Shape1->SetSize(width, height); }
    void HideMarquee() { Shape1->Hide(); }

    // The paste layer: a raster floating over the picture at one screen
    // pixel per raster pixel, at a position in the panel's pixels.
    const TImage& PasteLayer() const { return *Image2; }
    void ShowPasteLayer(const TBitmap& picture);
    void HidePasteLayer();
    // The context menu's "粘贴" and "取消粘贴".
    void EnablePasteItem() { N5->setEnabled(true); }
    void EnableCancelPasteItem() { N6->setEnabled(true); }

    // The widgets a test drives the picture through.
    TImage& PictureView() { return *Image1; }
    TImage& PasteLayerView() { return *Image2; }
    QMenu& PictureMenu() { return *PopupMenu1; }
    QMenu& MarqueeMenu() { return *PopupMenu2; }
    QAction& ActualSizeItem() { return *N1; }
    QAction& PasteItem() { return *N5; }
    QAction& CancelPasteItem() { return *N6; }

    // The picture's mouse events; X and Y in the view's pixels. The tools
    // act on them.
    void Image1MouseDown(TShiftState shift, double X, double Y);
    void Image1MouseMove(TShiftState shift, double X, double Y);
    void Image1MouseUp(TShiftState shift, double X, double Y);
    // A press on the marquee: the right button opens its menu.
    void Shape1MouseDown(TShiftState shift);
    // Dragging the paste layer by the point where it was grabbed.
    void Image2MouseDown(int X, int Y);
    void Image2MouseMove(TShiftState shift, int X, int Y);
    // Context menus.
    void PopupMenu1Popup();
    void N1Click();   // actual size
    void N2Click();   // select all
    void N3Click();   // cancel selection
    void N4Click();   // copy
    void N5Click();   // paste
    void N6Click();   // cancel paste

    // Window events.
    void FormActivate();
    void FormDeactivate();
    void FormResize();
    // Asks whether to save; true when the window may be released.
    bool FormClose();
    // True once the window was released while it was the active document.
    bool ClosedWhileActive() const;
    bool IsActiveDocument() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildContextMenus();
    void Release();

    Workspace& workspace_;
    CanvasToolHandlers* tools_;
    PictureDocument document_;

    QScrollArea* ScrollArea;
    QWidget* Canvas;        // the scrolled area that holds the picture panel
    QFrame* Panel1;         // the picture panel, sized to the picture
    TImage* Image1;         // the picture view; it shows the shown raster
    TMarquee* Shape1;       // the dotted outline of a selection or figure being dragged
    TImage* Image2;         // the paste layer, one screen pixel per raster pixel
    // The picture's context menu and the marquee's.
    QMenu* PopupMenu1;
    QAction* N1;            // 原始大小
    QAction* N2;            // 全选
    QAction* N6;            // 取消粘贴
    QAction* N5;            // 粘贴
    QMenu* PopupMenu2;
    QAction* N3;            // 取消选择
    QAction* N4;            // 复制
    // Where the last press on the paste layer happened, in its own pixels.
    int LayerGrabX = 0;
    int LayerGrabY = 0;

    // Shows the view's size on the status bar while this is the active
    // document.
    void ShowZoomText() const;
    // Sizes the picture panel to the view's size.
    void SizePanel(int width, int height);

    int viewNumerator_ = 1;     // the reduced view's scale; 1 / 1 when not reduced
    int viewDenominator_ = 1;
    int pictureCursor_ = 0;
    bool marqueePressed_ = false;   // the marquee has the mouse until release
    bool released_ = false;
};
