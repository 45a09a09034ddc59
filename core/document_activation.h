#pragma once
// Tells document windows in an MDI area when they gain and lose activation.
class QMdiArea;
class QMdiSubWindow;
class TForm2;

void TrackDocumentActivation(QMdiArea* area);
// Wraps a document window in a sub-window of the area that frees it on close.
QMdiSubWindow* AddDocumentWindow(QMdiArea* area, TForm2* document);
