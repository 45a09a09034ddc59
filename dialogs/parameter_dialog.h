#pragma once
// Common frame of the parameter dialogs: a fixed-size modal dialog that stays
// on top, a bold header, explanatory lines, and OK ("确定", the default
// button) and Cancel ("取消", answers Esc); showing it gives QDialog::Accepted
// when OK accepted the values.
// OK converts and checks the fields with the operation's own check, under
// the error display, so a field that is not a number or a refused value
// leaves the dialog open with nothing accepted.
#include "ops/operation.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

class TParameterDialog : public QDialog {
public:
    // operation: the operation whose parameters the dialog asks for, null
    // for a dialog that only shows; refusalCaption titles its refusal box.
    TParameterDialog(QWidget* owner, const QString& caption, const ImageOperation* operation = nullptr,
                     const QString& refusalCaption = {});

    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消, absent in dialogs that only show

    // The values that OK accepted, and the field texts they were read from.
    OperationArguments Arguments;
    QStringList AcceptedFields;

    void BitBtn1Click();
    // Puts back what a dialog resets each time it is shown.
    virtual void FormShow() {}

protected:
    // The field texts in the order the operation's check converts them.
    virtual QStringList FieldTexts() const { return {}; }

    QLabel* AddHeader(const QString& text);
    QLabel* AddLine(const QString& text);
    // Adds the buttons at the bottom; call once the fields are laid out.
    void AddButtons(bool withCancel = true);
    QVBoxLayout* Body() const { return body_; }

    void showEvent(QShowEvent* event) override;

private:
    const ImageOperation* operation_;
    QString refusalCaption_;
    QVBoxLayout* body_;
};
