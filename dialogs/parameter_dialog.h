#pragma once
// Common frame of the parameter dialogs: a fixed-size modal dialog that stays
// on top, a bold header, explanatory lines, and OK ("确定", the default
// button) and Cancel ("取消", answers Esc). Showing it clears DialogAccepted;
// OK runs BitBtn1Click under the error display, so a field that is not a
// number leaves the dialog open with nothing accepted.
#include <QDialog>
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class TParameterDialog : public QDialog {
public:
    TParameterDialog(QWidget* owner, const QString& caption);

    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消, absent in dialogs that only show

    // Converts and checks the fields; accepts or reports the first refusal.
    virtual void BitBtn1Click() { AcceptInput(); }
    virtual void FormShow();

protected:
    QLabel* AddHeader(const QString& text);
    QLabel* AddLine(const QString& text);
    // Adds the buttons at the bottom; call once the fields are laid out.
    void AddButtons(bool withCancel = true);
    // Sets DialogAccepted and closes.
    void AcceptInput();
    QVBoxLayout* Body() const { return body_; }

    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* body_;
};
