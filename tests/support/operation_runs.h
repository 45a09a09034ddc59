#pragma once
// Runs table operations, named by their menu item, on documents without
// windows.
#include "document/picture_document.h"
#include "ops/operation_table.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

inline const ImageOperation& Operation(const char* handler)
{
    const ImageOperation* operation = FindOperation(handler);
    if (!operation)
        throw std::invalid_argument(std::string("no operation ") + handler);
    return *operation;
}

// Runs an operation on the whole picture, or within a selection as with the
// select tool; gives the selection as the frame clamped it.
inline TSelection RunOperation(PictureDocument& document, const char* handler,
                               const OperationArguments& arguments = {},
                               std::optional<TSelection> selection = std::nullopt,
                               OperationListener* listener = nullptr)
{
    TSelection frameSelection = selection.value_or(TSelection{});
    OperationFrame frame(frameSelection, selection.has_value(), listener);
    document.RunOperation(Operation(handler), arguments, frame);
    return frameSelection;
}

inline OperationArguments GreyWeights(float wr, float wg, float wb)
{
    OperationArguments arguments;
    arguments.GreyWeightR = wr;
    arguments.GreyWeightG = wg;
    arguments.GreyWeightB = wb;
    return arguments;
}

inline OperationArguments Linear(float a, int b)
{
    OperationArguments arguments;
    arguments.LinearA = a;
    arguments.LinearB = b;
    return arguments;
}
