#pragma once
// What a running operation tells the user interface: the busy state, the
// progress, and the history list to show. A program without windows passes
// no listener.
#include "ops/progress.h"

#include <QStringList>

class OperationListener : public ProgressListener {
public:
    virtual void OperationBegun() {}
    // The document's history list, rebuilt; empty when its window closes.
    virtual void HistoryChanged(const QStringList& lines) { (void)lines; }
    virtual void OperationEnded() {}
};
