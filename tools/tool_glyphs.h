#pragma once
// The pictures of the palette's tool buttons, drawn here rather than stored.
#include <QIcon>

enum class ToolGlyph {
    Cursor, Select, Point, Line, Rectangle, Ellipse, HistoryBrush, Eraser, Magnifier, Pipette,
    // The figure buttons' pictures after "透明" is first clicked: outline or
    // filled, on white with a small black cross at the lower right.
    AB_RNULL, AB_ENULL, AB_RBRUSH, AB_EBRUSH,
};

QIcon GlyphIcon(ToolGlyph glyph);
