// Opening picture files by name: the file chosen in Open, those named on the
// command line and those dropped on the main window.
#include "core/document_window.h"
#include "core/picture_sources.h"
#include "platform/application.h"
#include "raster/bitmap.h"
#include "shell/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// The local files among the dragged items; anything else (a web address, a
// piece of text) is not for opening.
QStringList LocalFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

// Takes the drop as a copy, so that the file manager never removes the file
// it offered; false when a copy is not among the actions offered.
bool TakeAsCopy(QDropEvent& event)
{
    if (!(event.possibleActions() & Qt::CopyAction))
        return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

}  // namespace

void TForm1::OpenPictureFile(const QString& fileName)
{
    TBitmap picture;
    ReadPicture(fileName, picture);
    if (TForm2* document = OpenPicture(picture, fileName))
        document->Document().NoteOpenedFile(fileName);
}

void TForm1::OpenPictureFiles(const QStringList& fileNames)
{
    // The Open dialog gives whole paths, which become the windows' titles.
    for (const QString& name : fileNames)
        Application::RunGuarded([&] { OpenPictureFile(QFileInfo(name).absoluteFilePath()); });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(*event->mimeData()).isEmpty())
        TakeAsCopy(*event);
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(*event->mimeData());
    if (files.isEmpty() || !TakeAsCopy(*event))
        return;
    // An error box shown during the drop would keep the file manager
    // waiting for the drop's end.
    QMetaObject::invokeMethod(this, [this, files] { OpenPictureFiles(files); }, Qt::QueuedConnection);
}
