// Every field of the dialogs is named by its label for assistive tools.
#include "core/new_dialog.h"
#include "dialogs/brightness_dialog.h"
#include "dialogs/contrast_dialog.h"
#include "dialogs/operation_dialogs.h"
#include "dialogs/weighted_grey_dialog.h"
#include "tests/support/operation_runs.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The name an assistive tool reads for each field of the dialog, in order.
QStringList FieldNames(const QDialog& dialog)
{
    QStringList names;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(child) && !qobject_cast<QAbstractSlider*>(child))
            continue;
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(child);
        names << (field ? field->text(QAccessible::Name) : QString());
    }
    return names;
}

TEST(FieldLabels, EveryFieldIsNamedByItsLabel)
{
    const struct {
        std::function<std::unique_ptr<QDialog>()> make;
        QStringList names;
    } dialogs[] = {
        {[] { return std::make_unique<TForm15>(nullptr, clWhite); }, {"宽:", "高:"}},
        {[] { return MakeOperationDialog(Operation("N14"), nullptr); }, {"a:", "b:"}},
        {[] { return MakeOperationDialog(Operation("N21"), nullptr); }, {"b="}},
        {[] { return MakeOperationDialog(Operation("N12"), nullptr); }, {"Wr：", "Wg：", "Wb："}},
    };
    for (const auto& d : dialogs) {
        const std::unique_ptr<QDialog> dialog = d.make();
        EXPECT_EQ(FieldNames(*dialog), d.names) << dialog->windowTitle().toStdString();
    }
}

}  // namespace
