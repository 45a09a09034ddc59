#pragma once
// Reading a picture file whatever its name, told apart by its first bytes,
// and writing one in the format its name says: the rows of the format
// table (raster/picture_formats.h) put to work.
#include "raster/bitmap.h"
#include "raster/picture_formats.h"

#include <QByteArray>
#include <QString>

// Decodes the bytes of a picture file of any format read into target.
// Throws PictureError, naming the file, when the bytes are of no such
// format, damaged or too large; target is then left unchanged.
void DecodePicture(const QByteArray& data, const QString& fileName, TBitmap& target);
// The same for a file; throws FileError when it cannot be read.
void ReadPictureFile(const QString& fileName, TBitmap& target);

// The format a picture is written in under this name: the written format
// its extension names, in any case; BMP for a name without extension.
// Throws PictureError for any other extension, so that no file is written
// in a format its name does not say.
const PictureFormat& WrittenFormatOfName(const QString& fileName);
// For a format chosen in the Save dialog: the name as given when its
// extension names a written format, else with the chosen format's extension
// added.
QString NameToSaveAs(const QString& fileName, const PictureFormat& chosen);
// Writes the picture in the format its name says, replacing an existing
// file only once the new one is complete.
void WritePictureFile(const QString& fileName, const TBitmap& picture, const PictureWriteOptions& options = {});
