#pragma once
// What an image operation is: its place in the menu, its history label, its
// parameters with their checks, and its kernel in one of three forms. Every
// operation reads the shown picture and writes a history slot of the same
// size; the runner owns the loop that the point and neighbourhood forms share.
#include "ops/progress.h"
#include "raster/bitmap.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// Inclusive pixel bounds of the rectangle that an operation may change.
struct TSelection {
    int SelLeft = 0;
    int SelTop = 0;
    int SelRight = 0;
    int SelBottom = 0;
};

// The selection as the operation frame clamps it: only the edges past the
// picture are moved in, so an inverted or empty rectangle passes unchanged.
inline TSelection ClampToPicture(TSelection selection, int width, int height)
{
    if (selection.SelLeft < 0)
        selection.SelLeft = 0;
    if (selection.SelTop < 0)
        selection.SelTop = 0;
    if (selection.SelRight + 1 > width)
        selection.SelRight = width - 1;
    if (selection.SelBottom + 1 > height)
        selection.SelBottom = height - 1;
    return selection;
}

inline bool operator==(const TSelection& a, const TSelection& b)
{
    return a.SelLeft == b.SelLeft && a.SelTop == b.SelTop && a.SelRight == b.SelRight && a.SelBottom == b.SelBottom;
}
inline bool operator!=(const TSelection& a, const TSelection& b) { return !(a == b); }

// Weights of a neighbourhood template: [i][j] is cell (i + 1, j + 1), row i
// counted from the top, column j from the left.
using TemplateCells = std::array<std::array<int, 4>, 4>;

// The parameters an operation may take; each operation reads its own.
struct OperationArguments {
    float GreyWeightR = 0.3f;   // weighted grey
    float GreyWeightG = 0.3f;
    float GreyWeightB = 0.4f;
    float LinearA = 1.0f;       // contrast factor
    int LinearB = 0;            // contrast and brightness offset
    int GradientThreshold = 10; // gradient sharpening: the least gradient shown
    int DiffusionDegree = 5;    // diffusion: edge of the window a source is drawn from
    int ExposureLevel = 128;    // exposure: channels below it are inverted

    // Neighbourhood filters.
    TemplateCells FilterTemplate = {};  // the smoothing or sharpening template
    int TemplateWidth = 3;              // 3 or 4 rows and columns of it take part
    int EmbossDirection = 1;            // 1..8, the light's direction
    int EmbossGreyLevel = 128;          // added to every emboss sum
    int MosaicSize = 3;                 // edge of a mosaic block, 3..5

    TColor ClearColour = clWhite;       // clearing: the background colour
};

// What an operation hands back to the window after its run, for a result
// dialog to show; each operation sets its own.
struct OperationResults {
    int BinaryThreshold = 0;    // binarisation
};

// One run's pictures: the source is never the raster being written.
struct OperationPass {
    const TBitmap& Source;       // the shown picture
    TBitmap& Target;             // the history slot, same size
    const TSelection& Region;    // the selection clamped to the picture; may be empty
    OperationProgress& Progress;
    OperationResults Results = {};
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
enum class OperationDialog {
    None,
    WeightedGrey,
    Contrast,
    Brightness,
    Exposure,
    SmoothingTemplate,
    SharpeningTemplate,
    Emboss,
    GradientThreshold,
    DiffusionDegree,
};
// Which dialog shows an operation's results once the result is shown.
enum class ResultDialog { None, BinarisationThreshold };

// How a parameter's value is written in the dialog's fields: one number, or
// a square template of numbers, its width followed by its cells row by row.
enum class ParameterForm { Number, Template };

// A parameter of an operation, in the order of its dialog's fields: a name
// for callers that name their arguments, and the field text the dialog
// proposes (for a template, "W,V1,V2,..." as the command line writes it).
struct OperationParameter {
    const char* Name;
    const char* Default;
    ParameterForm Form = ParameterForm::Number;
};

struct ImageOperation {
    const char* Handler;   // the menu item's name, "N10" for N10Click
    const char* Label;     // the history label of its result
    OperationDialog Dialog = OperationDialog::None;
    // Converts the dialog's field texts, in the dialog's order, into the
    // arguments; gives the dialog's refusal message, or an empty text when
    // the values are accepted. Throws ConvertError for a text that is not a
    // number. Null for an operation without parameters.
    QString (*Check)(const QStringList& fields, OperationArguments& arguments) = nullptr;
    // The parameters that Check converts, in its order.
    std::vector<OperationParameter> Parameters = {};
    // The kernel: exactly one of the three is set.
    SpanKernel (*Span)(const OperationArguments& arguments) = nullptr;
    NeighbourhoodKernel (*Neighbourhood)(const OperationArguments& arguments) = nullptr;
    RasterKernel (*Raster)(const OperationArguments& arguments) = nullptr;
    // Its name on the command line and, for the help, what its parameters
    // there are (the dialog's fields, in order, separated by commas) with
    // their meaning in brackets; for one without parameters, a note.
    const char* BatchName = nullptr;
    const char* BatchParameters = nullptr;
    ResultDialog Results = ResultDialog::None;
    // Only with a selection: the menu runs it only while the select tool is
    // current, the command line only with --select.
    bool NeedsSelection = false;
    // Ends the selection: later operations act on the whole picture (the
    // menu drops the select tool, the command line its --select).
    bool EndsSelection = false;
    // Fills with the background colour (ClearColour): the drawing settings'
    // in the menu, --background on the command line.
    bool UsesBackground = false;
    // Changes the whole picture whatever the selection.
    bool WholePicture = false;
};
