#pragma once
// Program-wide state shared by the document windows, the tool palette and the
// main window's commands. Everything runs on the user-interface thread.
#include "ops/operation.h"

#include <QString>

class OperationListener;
class QMdiArea;
class QWidget;
class TBitmap;
class TForm2;
class TJPEGImage;
class TStatusBar;

// Tool numbers chosen on the tool palette.
constexpr int ToolCursor = 0;
constexpr int ToolSelect = 1;
constexpr int ToolPoint = 2;
constexpr int ToolLine = 3;
constexpr int ToolRectangle = 4;
constexpr int ToolEllipse = 5;
constexpr int ToolHistoryBrush = 6;
constexpr int ToolEraser = 7;
constexpr int ToolColorPicker = 8;
constexpr int ToolSmooth = 9;
constexpr int ToolZoomIn = 100;
constexpr int ToolZoomOut = 101;

// Screen cursors the main window registers from the program's resources.
constexpr int CursorPen = 10;        // point and line tools
constexpr int CursorPicker = 11;     // colour picker
constexpr int CursorZoomIn = 12;
constexpr int CursorZoomOut = 13;
constexpr int CursorZoomLimit = 14;  // magnifier that can zoom no further

extern TSelection Selection;
extern int CurrentTool;
// The screen cursor in force when the last operation began.
extern int SavedCursor;
// Set by a parameter dialog's accepting button, tested after it closes.
extern bool DialogAccepted;

// Edge of a mosaic block, 3, 4 or 5, chosen with the mosaic size menu items
// and handed to every mosaic run; the main window sets it to 3.
extern int MosaicSize;

// The pool of document windows.
constexpr int MaxDocuments = 50;
extern TForm2* DocumentWindows[MaxDocuments];
extern int SlotFree[MaxDocuments];   // 1 = free
extern int ActiveSlot;
extern int OpenDocumentCount;
// Marks every slot free; the main window does this when it is created.
void ResetDocumentPool();
// The document in ActiveSlot, or nullptr when that slot is free.
TForm2* ActiveDocument();

// What the next document window is made from: every way of making a picture
// fills these and calls OpenDocumentWindow. The raster and the JPEG decoder
// are owned by the main window.
extern TBitmap* IncomingBitmap;
extern QString IncomingTitle;
extern TJPEGImage* JpegImage;
// Size of the picture that New makes.
extern int NewImageWidth;
extern int NewImageHeight;

// Windows that other parts of the program talk to; null until they exist.
extern QWidget* MainForm;          // the main window
extern QMdiArea* DocumentArea;     // its client area, where document windows live
// The tool palette, which shows the active document's history and the
// progress of an operation.
extern OperationListener* ToolPalette;
extern TStatusBar* MainStatusBar;
