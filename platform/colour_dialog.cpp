/*
 * Runs a set colour hook in place of Qt's colour dialog; otherwise opens the dialog on Color and
 * stores the picked colour.
 */
#include "platform/colour_dialog.h"

#include "platform/hook.h"

#include <QColorDialog>

bool TColorDialog::Execute()
{
    if (HookSlot<TColorDialog::Hook>())
        return HookSlot<TColorDialog::Hook>()(*this);
    const QColor picked = QColorDialog::getColor(QColor(RedOf(Color), GreenOf(Color), BlueOf(Color)));
    // Cancelling gives an invalid colour and leaves Color unchanged.
    if (!picked.isValid())
        return false;
    Color = PackColor(picked.red(), picked.green(), picked.blue());
    return true;
}

TColorDialog::Hook TColorDialog::SetHook(Hook hook)
{
    return ReplaceHook(std::move(hook));
}
