#include "platform/colour_dialog.h"

#include <QColorDialog>

namespace {
TColorDialog::Hook& ColourPresenter()
{
    static TColorDialog::Hook hook;
    return hook;
}
}  // namespace

bool TColorDialog::Execute()
{
    if (ColourPresenter())
        return ColourPresenter()(*this);
    const QColor picked = QColorDialog::getColor(QColor(RedOf(Color), GreenOf(Color), BlueOf(Color)));
    if (!picked.isValid())
        return false;
    Color = PackColor(picked.red(), picked.green(), picked.blue());
    return true;
}

TColorDialog::Hook TColorDialog::SetHook(Hook hook)
{
    Hook previous = std::move(ColourPresenter());
    ColourPresenter() = std::move(hook);
    return previous;
}
