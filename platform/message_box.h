#pragma once
// Modal message boxes. Every box goes through one replaceable presenter, so
// a test can answer it and read back what was shown.
#include <QString>
#include <functional>

// Buttons (low bits) and icon (next bits) of a box.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_BUTTONMASK = 0xF;
constexpr unsigned MB_ICONMASK = 0xF0;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxCall {
    QString Text;
    QString Caption;
    unsigned Type = MB_OK;   // buttons | icon
    unsigned Buttons() const { return Type & MB_BUTTONMASK; }
    unsigned Icon() const { return Type & MB_ICONMASK; }
};

using MessageBoxHook = std::function<int(const MessageBoxCall&)>;

// Shows a box with no owner window; returns the button chosen. The texts are
// UTF-8.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
int ShowMessageBox(const MessageBoxCall& call);

// Replaces the presenter (an empty hook restores the real box); returns the
// previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
