#pragma once
// The picture formats, one row each: the first bytes that tell a file of
// the format, its file-name extensions, its reader, its writer and its
// entries in the Open and Save dialogs' filters. Opening by content, saving
// by name, the file dialogs and the help texts of the command line and the
// Python module all read this table.
#include "raster/bitmap.h"
#include "raster/byte_sink.h"
#include "raster/jpeg_encoder.h"
#include "raster/png_codec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// How a picture is written; each writer reads what concerns it.
struct PictureWriteOptions {
    int JpegQuality = DefaultJpegQuality;   // 1 to 100
    int PngLevel = DefaultPngLevel;         // zlib's levels, 0 (stored) to 9 (smallest)
};

struct PictureFormat {
    QString Name;                          // as messages and help texts name it
    std::vector<QByteArray> Signatures;    // the possible first bytes; '?' stands for any byte
    QStringList Extensions;                // lower case, without the dot; the first is added to names
    QString MimeType;
    void (*Read)(const QByteArray& data, TBitmap& target);
    // Null for a format that is only read.
    void (*Write)(const TBitmap& source, const PictureWriteOptions& options, ByteSink& sink);
    QString OpenLabel;                     // its entry in the Open dialog's filter
    QString SaveLabel;                     // in the Save dialog's; empty when not written
    int SavePlace = 0;                     // its place in that filter, from 1 (the default)
    bool TakesQuality = false;             // saving it asks for PictureWriteOptions::JpegQuality
};

// Every format, in the order of the Open dialog's filter.
const std::vector<PictureFormat>& PictureFormats();
// The formats written, in the order of the Save dialog's filter, the
// default first.
std::vector<const PictureFormat*> WrittenFormats();
// The format whose signature the data begin with; null for none.
const PictureFormat* FormatOfContent(const QByteArray& data);
// The format that a file name's extension names, in any case; null for none.
const PictureFormat* FormatOfExtension(const QString& fileName);

// The Open dialog's filter: every readable file, then each format.
QString OpenFilter();
// The Save dialog's filter: each written format.
QString SaveFilter();
// The names of the formats read or written, as "BMP、JPEG或PNG".
QString ReadFormatNames();
QString WrittenFormatNames();
