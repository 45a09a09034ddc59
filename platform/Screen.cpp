/*
 * Keeps the program's cursor number and mirrors it onto Qt's override cursor. It pushes one
 * override when leaving crDefault, changes that override between other cursors, and pops it on
 * return.
 */
#include "platform/Screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace Screen {
namespace {
int current = crDefault;

Qt::CursorShape ShapeOf(int cursor)
{
    switch (cursor) {
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    // Registered and unknown numbers show the arrow.
    default: return Qt::ArrowCursor;
    }
}
}  // namespace

int Cursor() { return current; }

void SetCursor(int cursor)
{
    if (cursor == current)
        return;
    const bool hadOverride = current != crDefault;
    current = cursor;
    // The number is stored even without an application object, so Cursor reports it either way.
    if (!QGuiApplication::instance())
        return;
    if (cursor == crDefault) {
        QGuiApplication::restoreOverrideCursor();
    } else if (hadOverride) {
        QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
    }
}

}  // namespace Screen
