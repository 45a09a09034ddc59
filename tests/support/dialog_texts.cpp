/*
 * Reads back a dialog's texts and label fields from its child widgets at any depth, for tests that
 * check what it shows.
 */
#include "tests/support/dialog_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QStringList TextsOf(const QWidget& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        texts << group->title();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        texts << edit->text();
    return texts;
}

// The first label whose text matches exactly decides, so a match with no buddy gives null even if
// a later label has one.
const QWidget* BuddyOf(const QWidget& dialog, const QString& text)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text)
            return label->buddy();
    return nullptr;
}
