#pragma once
// The main window: an MDI frame holding the document windows and the tool
// palette, with the main menu, the tool bar and the status bar.
#include "platform/dialogs.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QFrame;
class QMenu;
class QMdiArea;
class QToolButton;
class TBitmap;
struct ImageOperation;
class TDrawingSettingsBar;
class TForm17;
class TForm2;
class TForm3;
class THistogramWindow;
class TStatusBar;
class ToolController;
class Workspace;

class TForm1 : public QMainWindow {
public:
    // Builds the window with its workspace, tools and drawing settings.
    TForm1();
    ~TForm1() override;

    QMdiArea* ClientArea;       // where document windows and the palette live
    QFrame* CoolBar1;           // the tool bar, 41 pixels high
    QFrame* Panel1;             // its band, 39 pixels high
    QToolButton* SpeedButton1;  // 另存为
    QToolButton* SpeedButton2;  // 新建
    QToolButton* SpeedButton3;  // 打开
    QFrame* Panel2;             // drawing settings
    QFrame* Panel3;             // magnifier direction, hidden until that tool is chosen
    QFrame* Panel4;             // eraser size, hidden until that tool is chosen
    TStatusBar* StatusBar2;
    TDrawingSettingsBar* DrawingSettings = nullptr;  // the controls in Panel2 to Panel4
    TForm3* Palette = nullptr;  // the tool palette, made when the window is first shown, never destroyed before it
    TOpenPictureDialog OpenPictureDialog1;
    TSaveDialog SaveDialog1;
    QString HelpFilePath;

    // What the windows share, and the canvas tools.
    Workspace& Shared() const { return *workspace_; }
    ToolController& Tools() const { return *tools_; }

    // Opens a picture as a document window titled as given; nullptr when
    // every slot is in use.
    TForm2* OpenPicture(const TBitmap& picture, const QString& title);
    // Opens a picture file as Open does with the file chosen: read by its
    // content, titled with its name. Throws when it cannot be read.
    void OpenPictureFile(const QString& fileName);
    // Opens each file in turn as Open would, a relative name taken from the
    // current folder; a file that cannot be opened shows its error and the
    // next one is opened. The files named on the command line and dropped
    // on the window come here.
    void OpenPictureFiles(const QStringList& fileNames);

    void FormShow();
    // Places the drawing settings panel after the panels shown at the left,
    // or at the right end when the tool bar is wide enough.
    void FormResize();

    void N2Click();       // New
    void N3Click();       // Open
    void N17Click();      // Save as
    void N62Click();      // capture the whole screen
    void N63Click();      // capture a region
    void FromClipboardClick();   // a new document of the desktop clipboard's picture
    void N9Click();       // comparison of the three grey methods
    void N5Click();       // Exit
    void N45Click();      // Help contents
    void About1Click();   // About

    // Canvas commands on the active document.
    void N48Click();      // copy, with the select tool
    void N49Click();      // paste as a layer
    void N50Click();      // delete the selection, with the select tool
    void N52Click();      // clear the whole picture
    void N55Click();      // select all
    void N59Click();      // merge the paste layer
    // The merge options: the raster operation of later merges.
    void SetMergeOption(std::uint32_t rop);

    // The active document's view at numerator / denominator of the
    // picture's size (100 % is its actual size), or fitted to its window.
    void ViewActiveDocumentAt(int numerator, int denominator);
    void FitActiveDocument();
    // Puts an item for every open document, in pool order, at the end of
    // the window menu, ticked for the active one; choosing it brings that
    // document to the front.
    void ListDocumentWindows(QMenu& windowMenu);
    // Shows the histogram window, made at its first showing beside the
    // palette.
    void ShowHistogramWindow();
    THistogramWindow* HistogramWindow() const { return histogram_; }

    // An image operation chosen from the menu: on the active document, if
    // any, after its parameter dialog (when it has one) was accepted;
    // confined to the selection while the select tool is current.
    void RunMenuOperation(const ImageOperation& operation);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Also told by the palette when a tool's settings group appears or goes.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Local files dragged from a file manager are taken, as copies, and
    // opened once the drop is over.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildToolBar();
    // The capture settings, then the capture of the whole screen or a
    // region.
    void CaptureCommand(bool wholeScreen);
    void BuildMainMenu();
    // Asks every open document whether to save it; false when one stays open.
    bool CloseDocumentWindows();

    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<TDrawingSettingsBar> drawingSettings_;
    std::unique_ptr<ToolController> tools_;
    std::unique_ptr<TForm17> captureOverlay_;   // made at the first region capture
    bool shown_ = false;
    THistogramWindow* histogram_ = nullptr;
};
