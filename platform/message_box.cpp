/*
 * Every box goes to the installed hook when there is one, otherwise to a real QMessageBox; the
 * type's button and icon bits become Qt's buttons and icon, and Qt's answer is mapped back to the
 * ID constants.
 */
#include "platform/message_box.h"

#include "platform/hook.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(unsigned icon)
{
    switch (icon) {
    // Takes the masked icon bits: a type of 0x33 gives Icon() 0x30, a warning, and Buttons() 3.
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ShowRealBox(const MessageBoxCall& call)
{
    QMessageBox box(IconOf(call.Icon()), call.Caption, call.Text);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Only MB_YESNOCANCEL gets three buttons; any other button code, unknown ones too, shows Ok
    // alone.
    if (call.Buttons() == MB_YESNOCANCEL) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // An Ok-only box lands here, so it answers IDOK, and any other result of a three-button box
    // counts as IDCANCEL.
    default: return call.Buttons() == MB_YESNOCANCEL ? IDCANCEL : IDOK;
    }
}

}  // namespace

int ShowMessageBox(const MessageBoxCall& call)
{
    return HookSlot<MessageBoxHook>() ? HookSlot<MessageBoxHook>()(call) : ShowRealBox(call);
}

int MessageBoxA(void*, const char* text, const char* caption, unsigned type)
{
    return ShowMessageBox({QString::fromUtf8(text), QString::fromUtf8(caption), type});
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    return ReplaceHook(std::move(hook));
}
