// Every field of the dialogs is named by its label for assistive tools.
#include "core/new_dialog.h"
#include "dialogs/brightness_dialog.h"
#include "dialogs/contrast_dialog.h"
#include "dialogs/operation_dialogs.h"
#include "dialogs/weighted_grey_dialog.h"
#include "platform/shape.h"
#include "tests/support/operation_runs.h"

#include <QAbstractButton>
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

// Controls that show no text of their own: the arrows of an up/down pair and
// a colour swatch.
TEST(FieldLabels, ArrowsAndSwatchesHaveNames)
{
    const std::unique_ptr<QDialog> contrast = MakeOperationDialog(Operation("N14"), nullptr);
    TForm15 blank(nullptr, clWhite);
    for (const QDialog* dialog : std::initializer_list<const QDialog*>{contrast.get(), &blank}) {
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(child) && !dynamic_cast<TShape*>(child))
                continue;
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(child);
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(control->text(QAccessible::Name).isEmpty())
                << dialog->windowTitle().toStdString() << ": " << child->metaObject()->className();
        }
    }
}

}  // namespace
