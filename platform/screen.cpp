/*
 * Loads cursors from XPM resources with their hot spots, keeps numbered cursors in a registry, and
 * shows the current number as the application's override cursor. SetCursor keeps the override
 * stack paired: one push when leaving crDefault, a change while an override is up, and one restore
 * on returning to crDefault. RegisterCursor adds or drops a number's cursor and refreshes the
 * override when that number is on show.
 */
#include "platform/screen.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QString>
#include <map>

namespace {

// The hot spot from an XPM values line "width height colours chars [x y]".
QPoint HotSpotOf(const QByteArray& xpm, QSize size)
{
    const QPoint centre(size.width() / 2, size.height() / 2);
    // The first quoted string of the XPM text is its values line: "32 32 2 1 5 7" splits into six
    // fields, giving the hot spot (5, 7).
    const QRegularExpressionMatch values = QRegularExpression(R"x("([^"]*)")x").match(QString::fromLatin1(xpm));
    const QStringList fields = values.captured(1).split(' ', Qt::SkipEmptyParts);
    if (fields.size() < 6)
        return centre;
    bool xOk = false, yOk = false;
    const QPoint hotSpot(fields[4].toInt(&xOk), fields[5].toInt(&yOk));
    // A hot spot outside the picture falls back to the centre: (40, 7) on a 32 x 32 cursor gives
    // (16, 16).
    return xOk && yOk && QRect(QPoint(0, 0), size).contains(hotSpot) ? hotSpot : centre;
}

}  // namespace

HCURSOR LoadCursorA(const QString& resourceName)
{
    QFile file(":/cursors/" + resourceName + ".xpm");
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray xpm = file.readAll();
    QPixmap pixmap;
    if (!pixmap.loadFromData(xpm, "XPM"))
        return nullptr;
    const QPoint hotSpot = HotSpotOf(xpm, pixmap.size());
    // A missing resource or undecodable XPM yields a null cursor instead.
    return std::make_shared<const QCursor>(pixmap, hotSpot.x(), hotSpot.y());
}

namespace Screen {
namespace {
// Recorded even without an application, so each later call compares against it.
int current = crDefault;

std::map<int, HCURSOR>& Registered()
{
    static std::map<int, HCURSOR> cursors;
    // Released with the application, while its pixmaps can still be freed.
    [[maybe_unused]] static const bool released = (qAddPostRoutine([] { cursors.clear(); }), true);
    return cursors;
}

Qt::CursorShape ShapeOf(int cursor)
{
    switch (cursor) {
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace

QCursor CursorOf(int cursor)
{
    const auto found = Registered().find(cursor);
    // A registered cursor takes precedence over a built-in shape; unknown numbers show the arrow.
    return found != Registered().end() ? *found->second : QCursor(ShapeOf(cursor));
}

int Cursor() { return current; }

void SetCursor(int cursor)
{
    if (cursor == current)
        return;
    // Read before current changes, since it decides between a first push and a change.
    const bool hadOverride = current != crDefault;
    current = cursor;
    if (!QGuiApplication::instance())
        return;
    if (cursor == crDefault) {
        QGuiApplication::restoreOverrideCursor();
    } else if (hadOverride) {
        QGuiApplication::changeOverrideCursor(CursorOf(cursor));
    } else {
        QGuiApplication::setOverrideCursor(CursorOf(cursor));
    }
}

void RegisterCursor(int number, HCURSOR cursor)
{
    // Numbers of zero or below are never registered.
    if (number <= 0)
        return;
    if (cursor)
        Registered()[number] = std::move(cursor);
    else
        Registered().erase(number);
    // The cursor on show follows a change of its number.
    if (number == current && QGuiApplication::instance())
        QGuiApplication::changeOverrideCursor(CursorOf(number));
}

bool CursorRegistered(int number) { return Registered().count(number) != 0; }

}  // namespace Screen
