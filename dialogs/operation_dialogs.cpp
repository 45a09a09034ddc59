/*
 * Maps an operation's dialog kind to its parameter dialog, and its result kind to the box shown
 * afterwards. MakeOperationDialog gives the caller a fresh dialog whose window owner is owner. It
 * returns null both for None and for any value that no case names. ShowResultDialog builds its box
 * on the stack, so the box lives only for the call.
 */
#include "dialogs/operation_dialogs.h"

#include "dialogs/binarisation_result_dialog.h"
#include "dialogs/brightness_dialog.h"
#include "dialogs/contrast_dialog.h"
#include "dialogs/diffusion_dialog.h"
#include "dialogs/emboss_dialog.h"
#include "dialogs/exposure_dialog.h"
#include "dialogs/gradient_threshold_dialog.h"
#include "dialogs/sharpening_template_dialog.h"
#include "dialogs/smoothing_template_dialog.h"
#include "dialogs/weighted_grey_dialog.h"
#include "platform/dialogs.h"

std::unique_ptr<TParameterDialog> MakeOperationDialog(const ImageOperation& operation, QWidget* owner)
{
    switch (operation.Dialog) {
    case OperationDialog::None:
        return nullptr;
    case OperationDialog::WeightedGrey:
        return std::make_unique<TForm4>(owner, operation);
    case OperationDialog::Contrast:
        return std::make_unique<TForm6>(owner, operation);
    case OperationDialog::Brightness:
        return std::make_unique<TForm5>(owner, operation);
    case OperationDialog::GradientThreshold:
        return std::make_unique<TForm9>(owner, operation);
    case OperationDialog::DiffusionDegree:
        return std::make_unique<TForm12>(owner, operation);
    case OperationDialog::Exposure:
        return std::make_unique<TForm19>(owner, operation);
    case OperationDialog::SmoothingTemplate:
        return std::make_unique<TForm8>(owner, operation);
    case OperationDialog::SharpeningTemplate:
        return std::make_unique<TForm10>(owner, operation);
    case OperationDialog::Emboss:
        return std::make_unique<TForm11>(owner, operation);
    }
    // Reached only when Dialog holds a value that no case names, because every case returns.
    return nullptr;
}

void ShowResultDialog(const ImageOperation& operation, const OperationResults& results)
{
    switch (operation.Results) {
    case ResultDialog::None:
        return;
    case ResultDialog::BinarisationThreshold: {
        // Of results, the box reads only BinaryThreshold.
        TForm13 dialog(results.BinaryThreshold);
        // The outcome is not read, because the box only shows a value.
        ShowModal(dialog);
        return;
    }
    }
}
