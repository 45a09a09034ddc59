// The table's defaults of the operations' parameters, which callers that
// leave a parameter out take, are what the dialogs propose.
#include "core/workspace.h"
#include "dialogs/operation_dialogs.h"
#include "dialogs/parameter_dialog.h"
#include "ops/operation_table.h"
#include "tests/support/dialog_texts.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// Gathers every argument field into one tuple. A single EXPECT_EQ then compares them all, and
// gtest prints both tuples when they differ.
auto Values(const OperationArguments& a)
{
    return std::make_tuple(a.GreyWeightR, a.GreyWeightG, a.GreyWeightB, a.LinearA, a.LinearB, a.GradientThreshold,
                           a.DiffusionDegree, a.ExposureLevel, a.FilterTemplate, a.TemplateWidth, a.EmbossDirection,
                           a.EmbossGreyLevel, a.MosaicSize);
}

// Splits each parameter's Default on commas and appends the pieces in parameter order, so one
// parameter may supply several fields. Then runs the operation's Check on the whole list; an empty
// result means Check accepted it and filled arguments.
OperationArguments DefaultArguments(const ImageOperation& operation)
{
    QStringList fields;
    for (const OperationParameter& parameter : operation.Parameters)
        fields << QString(parameter.Default).split(',');
    OperationArguments arguments;
    EXPECT_EQ(operation.Check(fields, arguments), "");
    return arguments;
}

TEST(ParameterDefaults, AreWhatTheDialogsAcceptUntouched)
{
    // The Workspace supplies the mosaic size against which a dialogless operation's default is
    // compared.
    const Workspace workspace;
    for (const ImageOperation& operation : ImageOperations()) {
        SCOPED_TRACE(operation.Handler);
        // An operation has a Check exactly when it declares parameters. Operations without
        // parameters are skipped.
        EXPECT_EQ(operation.Check != nullptr, !operation.Parameters.empty());
        if (!operation.Check)
            continue;
        const OperationArguments defaults = DefaultArguments(operation);
        const std::unique_ptr<TParameterDialog> dialog = MakeOperationDialog(operation, nullptr);
        // Any operation that has parameters but no dialog must default to the workspace's
        // MosaicSize.
        if (!dialog) {
            // The mosaic's size comes from the menu's size items.
            EXPECT_EQ(defaults.MosaicSize, workspace.MosaicSize);
            continue;
        }
        dialog->show();
        // BitBtn1Click is called directly on the untouched dialog, so the dialog validates only
        // the values it proposes itself.
        dialog->BitBtn1Click();
        ASSERT_TRUE(Accepted(*dialog));
        // The dialog's accepted arguments must equal, field by field, those parsed from the
        // table's defaults.
        EXPECT_EQ(Values(dialog->Arguments), Values(defaults));
    }
}

}  // namespace
