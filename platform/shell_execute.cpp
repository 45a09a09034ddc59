/*
 * Turns a shell request into a ShellExecuteCall and gives it to the hook if one is set. Otherwise
 * only "open" reaches the desktop.
 */
#include "platform/shell_execute.h"

#include "platform/hook.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
QString TextOrEmpty(const char* text) { return text ? QString::fromUtf8(text) : QString(); }
}  // namespace

bool ShellExecuteA(void*, const char* verb, const QString& file, const char* parameters,
                   const char* directory, int showCommand)
{
    const ShellExecuteCall call{TextOrEmpty(verb), file, TextOrEmpty(parameters), TextOrEmpty(directory),
                                showCommand};
    // While a hook is set, it alone gives the result and nothing is opened. Parameters, directory
    // and show command reach only the hook.
    if (HookSlot<ShellExecuteHook>())
        return HookSlot<ShellExecuteHook>()(call);
    // Every other verb fails without a call to the desktop.
    if (call.Verb != "open")
        return false;
    // A local file URL: the name is never parsed as a command line.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

ShellExecuteHook SetShellExecuteHook(ShellExecuteHook hook)
{
    return ReplaceHook(std::move(hook));
}
