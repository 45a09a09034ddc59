#pragma once
// What a dialog shows, for tests that check its texts, and how it closed.
#include <QDialog>
#include <QStringList>

// Every text the dialog shows: labels, group titles, button texts and edits.
QStringList TextsOf(const QWidget& dialog);
// The field that the label showing this text names, or null.
const QWidget* BuddyOf(const QWidget& dialog, const QString& text);
// The dialog was accepted since it was last shown.
inline bool Accepted(const QDialog& dialog) { return dialog.result() == QDialog::Accepted; }
