#pragma once
// What an image operation is: its place in the menu, its history label, its
// parameters with their checks, and its kernel in one of three forms. Every
// operation reads the shown picture and writes a history slot of the same
// size; the runner owns the loop that the point and neighbourhood forms share.
#include "ops/progress.h"
#include "raster/bitmap.h"

#include <QString>
#include <QStringList>
#include <functional>

// Inclusive pixel bounds of the rectangle that an operation may change.
struct TSelection {
    int SelLeft = 0;
    int SelTop = 0;
    int SelRight = 0;
    int SelBottom = 0;
};

// The parameters an operation may take; each operation reads its own.
struct OperationArguments {
    float GreyWeightR = 0.3f;   // weighted grey
    float GreyWeightG = 0.3f;
    float GreyWeightB = 0.4f;
    float LinearA = 1.0f;       // contrast factor
    int LinearB = 0;            // contrast and brightness offset
    TColor ClearColour = clWhite;  // clearing: the background colour
};

// One run's pictures: the source is never the raster being written.
struct OperationPass {
    const TBitmap& Source;       // the shown picture
    TBitmap& Target;             // the history slot, same size
    const TSelection& Region;    // the selection clamped to the picture; may be empty
    OperationProgress& Progress;
};

// Point form: each result pixel is a function of the same pixel. Made once
// per run, then applied to the part of each row inside the region.
using SpanKernel = std::function<void(const TColor* in, TColor* out, int count)>;

// Neighbourhood form: each result pixel is a function of the window from
// (x - Before, y - Before) to (x + After, y + After).
struct NeighbourhoodKernel {
    int Before = 1;
    int After = 1;
    // Writes out[x] for x0 <= x <= x1 of a row whose window lies wholly
    // inside the picture; rows[i] is the source row y - Before + i.
    std::function<void(const TColor* const* rows, int x0, int x1, TColor* out)> Interior;
    // One pixel whose window reaches past the picture's edge.
    std::function<TColor(const TBitmap& source, int x, int y)> Border;
};

// Whole-raster form: for operations that read or write beyond a pixel's
// window. The kernel writes every pixel of the target and ticks the progress.
using RasterKernel = std::function<void(OperationPass& pass)>;

// Which parameter dialog asks for an operation's arguments.
enum class OperationDialog { None, WeightedGrey, Contrast, Brightness };

struct ImageOperation {
    const char* Handler;   // the menu item's name, "N10" for N10Click
    const char* Label;     // the history label of its result
    OperationDialog Dialog = OperationDialog::None;
    // Converts the dialog's field texts, in the dialog's order, into the
    // arguments; gives the dialog's refusal message, or an empty text when
    // the values are accepted. Throws ConvertError for a text that is not a
    // number. Null for an operation without parameters.
    QString (*Check)(const QStringList& fields, OperationArguments& arguments) = nullptr;
    // The kernel: exactly one of the three is set.
    SpanKernel (*Span)(const OperationArguments& arguments) = nullptr;
    NeighbourhoodKernel (*Neighbourhood)(const OperationArguments& arguments) = nullptr;
    RasterKernel (*Raster)(const OperationArguments& arguments) = nullptr;
};
