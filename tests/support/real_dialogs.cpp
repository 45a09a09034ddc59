/*
 * Lets tests act on real Qt dialogs: on the next modal window from a zero-delay timer, by pumping
 * events until a condition holds, and by recording message boxes as they show.
 */
#include "tests/support/real_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

void OnNextModalWindow(std::function<void(QWidget&)> act)
{
    // The timer fires only when an event loop next runs, such as the one a modal dialog starts, so
    // it runs after the dialog has been opened.
    QTimer::singleShot(0, qApp, [act = std::move(act)] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr) << "no modal window appeared";
        act(*window);
    });
}

bool ProcessEventsUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer limit(30000);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

ShownMessageBoxes::ShownMessageBoxes() { qApp->installEventFilter(this); }

ShownMessageBoxes::~ShownMessageBoxes() { qApp->removeEventFilter(this); }

bool ShownMessageBoxes::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
        Texts << box->text();
        for (QAbstractButton* button : box->buttons())
            ButtonTexts << button->text();
        // Rejecting later from a timer lets the show finish before the box closes.
        QTimer::singleShot(0, box, [box] { box->reject(); });
    }
    return false;
}
