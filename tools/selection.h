#pragma once
// The rectangular selection: taken from the marquee when the select tool's
// drag ends, or made to cover the picture (select all); cancelled back to
// the cursor tool.
class TForm2;

void SelectAll(TForm2& window);
void CancelSelection(TForm2& window);
