#pragma once
// Hands a file to the desktop's default handler, through a replaceable hook
// so that a test can see what would be opened.
#include <QString>
#include <functional>

constexpr int SW_SHOWNORMAL = 1;

struct ShellExecuteCall {
    QString Verb;
    QString File;
    QString Parameters;
    QString Directory;
    int ShowCommand = SW_SHOWNORMAL;
};

// Only the verb "open" is known: the file is opened with the program the
// desktop associates with it. The caller does not wait; the result is true
// when the request was handed over.
bool ShellExecuteA(void* owner, const char* verb, const QString& file, const char* parameters,
                   const char* directory, int showCommand);

using ShellExecuteHook = std::function<bool(const ShellExecuteCall&)>;
ShellExecuteHook SetShellExecuteHook(ShellExecuteHook hook);
