#pragma once
// A small preview of a picture file for the open dialog.
#include <QImage>
#include <QSize>
#include <QString>

struct PicturePreview {
    QImage thumbnail;   // fits the requested box, aspect ratio kept
    QSize pictureSize;  // the picture's full size in pixels
    bool IsEmpty() const { return thumbnail.isNull(); }
};

// Decodes fileName scaled to fit box (never enlarged). Gives an empty preview
// for anything but a regular, readable picture file, and for pictures larger
// than the program accepts, which are refused from their header alone.
PicturePreview LoadPicturePreview(const QString& fileName, QSize box);
