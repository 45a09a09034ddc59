#pragma once
class TForm2;

// One magnifier step in (enlarge) or out on a document window.
void ZoomStep(TForm2& window, bool enlarge);
