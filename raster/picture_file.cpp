/*
 * Picks a picture format from the format table: by a file's first bytes when reading, and by the
 * extension of its name when writing, where WrittenFormatOfName decides with the help of
 * NamesWrittenFormat and WrittenExtensions.
 */
#include "raster/picture_file.h"

#include "raster/exceptions.h"
#include "raster/files.h"
#include "raster/messages.h"

#include <QFileInfo>

namespace {

bool NamesWrittenFormat(const QString& fileName)
{
    const PictureFormat* format = FormatOfExtension(fileName);
    // True only for the extension of a format with a writer: "a.gif" gives false because GIF has
    // no Write.
    return format && format->Write;
}

QString WrittenExtensions()
{
    QStringList extensions;
    for (const PictureFormat* format : WrittenFormats())
        for (const QString& extension : format->Extensions)
            extensions << "." + extension;
    return Alternatives(extensions);
}

}  // namespace

void DecodePicture(const QByteArray& data, const QString& fileName, TBitmap& target)
{
    // The name plays no part in the choice: a "photo.jpg" holding PNG bytes is read as PNG, and
    // fileName only goes into the error.
    const PictureFormat* format = FormatOfContent(data);
    if (!format)
        throw PictureError(Messages::NotAPicture(fileName, ReadFormatNames()));
    format->Read(data, target);
}

void ReadPictureFile(const QString& fileName, TBitmap& target)
{
    DecodePicture(ReadWholeFile(fileName), fileName, target);
}

const PictureFormat& WrittenFormatOfName(const QString& fileName)
{
    if (NamesWrittenFormat(fileName))
        return *FormatOfExtension(fileName);
    if (QFileInfo(fileName).suffix().isEmpty())
        return *WrittenFormats().front();
    throw PictureError(Messages::NotAWrittenFormat(fileName, WrittenExtensions()));
}

QString NameToSaveAs(const QString& fileName, const PictureFormat& chosen)
{
    // "scan" with PNG chosen becomes "scan.png"; "scan.gif" becomes "scan.gif.png", since GIF is
    // not a written format.
    return NamesWrittenFormat(fileName) ? fileName : fileName + "." + chosen.Extensions.front();
}

void WritePictureFile(const QString& fileName, const TBitmap& picture, const PictureWriteOptions& options)
{
    // Resolved before WriteWholeFile is called, so a name with an unwritten extension throws
    // before any writing starts.
    const PictureFormat& format = WrittenFormatOfName(fileName);
    WriteWholeFile(fileName, [&](ByteSink& sink) { format.Write(picture, options, sink); });
}
