#pragma once
// The standard colour dialog, through a replaceable hook so that a test can
// pick a colour.
#include "raster/colour.h"

#include <functional>

class TColorDialog {
public:
    // The colour shown first, and the one picked after Execute.
    TColor Color = 0;

    // Runs the dialog; true when the user picked a colour (then in Color).
    bool Execute();

    using Hook = std::function<bool(TColorDialog&)>;
    static Hook SetHook(Hook hook);
};
