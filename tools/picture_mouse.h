#pragma once
// The picture's mouse handlers: the right-button reset, the pointer position
// on the status bar, and the hand-over to the current tool's strokes.
class TForm2;

// Registers the canvas tools' handlers with the document windows.
void RegisterCanvasToolHandlers();

// Puts the tool state back to the cursor tool (a right press, or a press
// with the cursor tool).
void ResetTool(TForm2& window);
