#pragma once
// Tells document windows in an MDI area when they gain and lose activation.
class QMdiArea;
class QMdiSubWindow;
class TForm2;

void TrackDocumentActivation(QMdiArea* area);
// Wraps a document window in a sub-window of the area that frees it on close.
// When the active document closes, the document in front becomes active, as
// on a desktop, not the palette (itself a sub-window of the area).
QMdiSubWindow* AddDocumentWindow(QMdiArea& area, TForm2* document);
// Brings a document's window to the front, restored if it was minimised,
// and makes it the active one.
void BringDocumentToFront(QMdiSubWindow* window);
