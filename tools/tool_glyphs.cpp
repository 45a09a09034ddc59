/*
 * Paints the palette's tool icons at run time. The four figure glyphs become 30 x 30 pixmaps on
 * white. Every other glyph is drawn antialiased into a transparent 24 x 24 pixmap by one switch
 * that sets its own pen and brush in each case.
 */
#include "tools/tool_glyphs.h"


#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

const QColor ink(0x20, 0x20, 0x20);
const QColor accent(0x20, 0x60, 0xC0);

void DrawButtonGlyph(QPainter& p, ToolGlyph glyph)
{
    // This is the default pen for the cases that keep it; several cases replace it. A brush set in
    // one case never carries over, because each GlyphIcon call paints with a fresh painter.
    p.setPen(QPen(ink, 1.5));
    switch (glyph) {
    case ToolGlyph::Cursor: {
        QPainterPath arrow;
        arrow.moveTo(7, 3);
        arrow.lineTo(7, 19);
        arrow.lineTo(11, 15);
        arrow.lineTo(14, 22);
        arrow.lineTo(16, 21);
        arrow.lineTo(13, 14);
        arrow.lineTo(18, 14);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case ToolGlyph::Select:
        p.setPen(QPen(ink, 1, Qt::DashLine));
        p.drawRect(3, 5, 17, 13);
        break;
    case ToolGlyph::Point:
        p.setBrush(ink);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        break;
    case ToolGlyph::Line:
        p.setPen(QPen(ink, 2));
        p.drawLine(4, 19, 20, 5);
        break;
    case ToolGlyph::Rectangle:
        p.drawRect(4, 6, 16, 12);
        break;
    case ToolGlyph::Ellipse:
        p.drawEllipse(3, 6, 18, 12);
        break;
    case ToolGlyph::HistoryBrush:
        p.drawEllipse(4, 4, 16, 16);
        p.drawLine(12, 12, 12, 7);
        p.drawLine(12, 12, 16, 14);
        p.setPen(QPen(accent, 2));
        // Angles are in sixteenths of a degree: the arc starts at 100 degrees and sweeps 80 more
        // counterclockwise to 180, over the clock face's upper left.
        p.drawArc(1, 1, 22, 22, 100 * 16, 80 * 16);
        break;
    case ToolGlyph::Eraser: {
        p.setBrush(QColor(0xF0, 0xA0, 0xA0));
        const QPointF block[] = {{4, 15}, {12, 7}, {20, 12}, {12, 20}};
        p.drawPolygon(block, 4);
        p.drawLine(8, 11, 16, 16);
        break;
    }
    case ToolGlyph::Magnifier:
        p.drawEllipse(4, 4, 11, 11);
        p.setPen(QPen(ink, 3));
        p.drawLine(14, 14, 20, 20);
        break;
    case ToolGlyph::Pipette:
        p.setPen(QPen(ink, 2));
        p.drawLine(5, 19, 15, 9);
        p.setBrush(accent);
        p.setPen(QPen(ink, 1));
        p.drawEllipse(14, 4, 6, 6);
        break;
    // Any other glyph leaves the transparent pixmap empty.
    default:
        break;
    }
}

// 30 x 30 on white, the figure outlined or filled, with the small cross.
QPixmap FigureGlyph(bool ellipse, bool filled)
{
    QPixmap pixmap(30, 30);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(filled ? QBrush(QColor(0x80, 0x80, 0x80)) : Qt::NoBrush);
    if (ellipse)
        p.drawEllipse(3, 5, 20, 15);
    else
        p.drawRect(3, 5, 20, 15);
    // The cross is centred on (25, 25), with arms of 3 pixels each way.
    p.drawLine(22, 25, 28, 25);
    p.drawLine(25, 22, 25, 28);
    return pixmap;
}

}  // namespace

QIcon GlyphIcon(ToolGlyph glyph)
{
    switch (glyph) {
    // The R glyphs are the rectangle and the E glyphs the ellipse; BRUSH selects the filled form.
    case ToolGlyph::AB_RNULL: return QIcon(FigureGlyph(false, false));
    case ToolGlyph::AB_ENULL: return QIcon(FigureGlyph(true, false));
    case ToolGlyph::AB_RBRUSH: return QIcon(FigureGlyph(false, true));
    case ToolGlyph::AB_EBRUSH: return QIcon(FigureGlyph(true, true));
    default: break;
    }
    QPixmap pixmap(24, 24);
    // Transparent, so the button's own background shows around the figure.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawButtonGlyph(painter, glyph);
    return QIcon(pixmap);
}
