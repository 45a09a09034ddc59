#pragma once
// The tool palette. For now it carries the history list of the active
// document and the progress bar that image operations advance.
#include "document/operation_listener.h"

#include <QWidget>

class QListWidget;
class QProgressBar;

class TForm3 : public QWidget, public OperationListener {
public:
    explicit TForm3(QWidget* owner = nullptr);

    QListWidget* ListBox1;       // history of the active document, oldest first
    QProgressBar* ProgressBar1;  // 0 to 50

    // Double click on the history list: jump to the selected entry.
    void ListBox1DblClick();

    // The progress bar and the history list follow the running operation.
    void ProgressReset() override;
    void ProgressStep() override;
    void HistoryChanged(const QStringList& lines) override;
    void OperationEnded() override;
};
