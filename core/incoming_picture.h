#pragma once
// The pictures that Open and New hand to OpenDocumentWindow.
#include <QString>

// Reads a BMP or JPEG file, told apart by their first bytes, into
// IncomingBitmap and sets IncomingTitle to the file name. Throws FileError or
// PictureError and leaves both as they were when the file cannot be read, is
// damaged, too large, or neither format.
void LoadIncomingPicture(const QString& fileName);

// Makes IncomingBitmap a NewImageWidth x NewImageHeight picture filled with
// BackgroundColor, titled "新建".
void MakeBlankIncomingPicture();
