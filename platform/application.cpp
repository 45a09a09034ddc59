/*
 * Sets up the Qt application object and the program's error display. Exceptions from event
 * handlers (through notify) and from guarded commands end in PresentError. PresentError titles the
 * message with the stored title and hands it to a set hook, or otherwise shows an error box.
 */
#include "platform/application.h"

#include "platform/hook.h"

#include "platform/message_box.h"
#include "raster/messages.h"

#include <QLibraryInfo>
#include <QSettings>

namespace {

QString& TitleText()
{
    static QString title;
    return title;
}

void PresentError(const QString& message)
{
    const Application::ErrorDisplayCall call{TitleText(), WithFullStop(message)};
    // A set hook replaces the message box entirely.
    if (HookSlot<Application::ErrorDisplayHook>())
        HookSlot<Application::ErrorDisplayHook>()(call);
    else
        ShowMessageBox({call.Message, call.Title, MB_OK | MB_ICONERROR});
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Nothing can be created beneath a device, so Qt's settings are neither
    // found nor written.
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, scope, "/dev/null");
    // When the translation file cannot be loaded, Qt's texts stay untranslated.
    if (qtTexts_.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Application::ShowException(error);
    } catch (...) {
        Application::ShowUnknownException();
    }
    // An event whose handler threw counts as not handled.
    return false;
}

namespace Application {

void SetTitle(const QString& title)
{
    TitleText() = title;
    QApplication::setApplicationName(title);
}

QString Title() { return TitleText(); }

void ShowException(const std::exception& error) { PresentError(MessageOf(error)); }

void ShowUnknownException() { PresentError(QString()); }

ErrorDisplayHook SetErrorDisplayHook(ErrorDisplayHook hook)
{
    return ReplaceHook(std::move(hook));
}

bool RunGuarded(const std::function<void()>& command)
{
    try {
        // True comes back only when the command finished without throwing.
        command();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowUnknownException();
    }
    return false;
}

}  // namespace Application
