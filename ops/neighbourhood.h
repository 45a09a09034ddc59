#pragma once
// Neighbourhood filters: each result pixel is a weighted sum over a small
// window of the source, finished by the filter's kind; and the mosaic, which
// fills square blocks with the average of a 4 x 4 window.
#include "ops/operation.h"

enum NeighbourhoodKind {
    NeighbourhoodSmoothing = 1,   // the user's template, average of the counted cells
    EdgeFinding = 2,
    LaplacianSharpening = 3,
    Emboss = 4,
    Softening = 5,
    Mosaic = 6,
};

// How a template's channel sums are finished before they are clamped to
// 0..255.
enum FilterKind {
    AverageOfCounted = 1,     // divided by the number of counted cells
    EdgeAverage = 2,          // the same, for edge finding
    PlainSum = 3,
    SumPlusGreyLevel = 4,
    SixteenthOfSum = 5,       // divided by 16 wherever the window lies
};

// A template ready to evaluate: rows and columns 1..Width of Cells take
// part. With width 3 the window is centred on the pixel; with width 4 it
// runs from (x - 1, y - 1) to (x + 2, y + 2).
struct TemplateFilter {
    TemplateCells Cells = {};
    int Width = 3;
    int Kind = PlainSum;
    int GreyLevel = 0;   // added by SumPlusGreyLevel
};

// The template's value for pixel (x, y) of the source: the weighted channel
// sums over the cells that lie inside the picture and have a weight other
// than 0 (only those are counted), finished by the kind and clamped. Where
// an averaging kind counts no cell at all the pixel keeps its own colour.
TColor TemplateValue(const TBitmap& source, const TemplateFilter& filter, int x, int y);

// The template and finishing of a kind 1..5, from the arguments where the
// kind takes them (the user's or the sharpening template, the emboss
// direction and grey level).
TemplateFilter NeighbourhoodFilter(int kind, const OperationArguments& arguments);

// The fixed templates.
TemplateCells EdgeFindingTemplate();
// Laplacian 1 (0 -1 0 / -1 5 -1 / 0 -1 0) or 2 (-1 -1 -1 / -1 9 -1 / -1 -1 -1).
TemplateCells LaplacianTemplate(int choice);
// The pixel itself minus the neighbour opposite the light, direction 1..8
// (1: light from the right, the left neighbour subtracted; then clockwise).
TemplateCells EmbossTemplate(int direction);

// The kernel of kinds 1..5 for the runner.
NeighbourhoodKernel NeighbourhoodOperation(int kind, const OperationArguments& arguments);
// The mosaic, with blocks of arguments.MosaicSize pixels.
RasterKernel MosaicOperation(const OperationArguments& arguments);

// The parameter checks of the three dialogs.
// Smoothing template: the width ("3" or "4") followed by the sixteen cells
// row by row (Edit1..Edit16). Cells are converted and tested in the dialog's
// order, the hidden fourth row and column only with width 4.
QString CheckSmoothingTemplate(const QStringList& fields, OperationArguments& arguments);
// Sharpening template: the chosen Laplacian, "1" or "2".
QString CheckSharpeningTemplate(const QStringList& fields, OperationArguments& arguments);
// Emboss: the light's direction ("1".."8") followed by the grey level.
QString CheckEmboss(const QStringList& fields, OperationArguments& arguments);
// The mosaic's block size, 3, 4 or 5; the menu sets it, the command line
// passes it.
QString CheckMosaicSize(const QStringList& fields, OperationArguments& arguments);
