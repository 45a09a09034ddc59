#pragma once
// How a state of a picture's history was made: enough to write its step
// again for the command line and Python, or to say why that cannot be done.
#include "ops/operation.h"

#include <QString>
#include <QStringList>
#include <cstdint>

enum class StateMaking {
    Picture,      // made without a file: a new canvas, a capture, the clipboard
    OpenedFile,   // read from FileName
    Operation,    // an image operation on the state before
    Edit,         // a paste layer merged into the state before
};

struct StateOrigin {
    StateMaking Making = StateMaking::Picture;
    QString FileName;
    // The operation, the texts of its parameters' fields as its check took
    // them, the rectangle the frame let it change (clamped, inclusive) in a
    // picture of Width x Height, the background colour of a clearing, and
    // the random generator's state before and after the run.
    const ImageOperation* Operation = nullptr;
    QStringList Fields;
    TSelection Region;
    int Width = 0;
    int Height = 0;
    TColor Background = clWhite;
    std::uint32_t RandomStateBefore = 0;
    std::uint32_t RandomStateAfter = 0;
    OperationResults Results;
    // The picture it started from held strokes that no state holds.
    bool StartedFromStrokes = false;
};
