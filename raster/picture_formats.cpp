/*
 * Holds the one table of picture formats and answers every question about it: which format some
 * bytes begin with, which one an extension names, which ones can be written and in what order, and
 * the filter strings and name lists for dialogs and messages. A null Write marks a read-only
 * format. The table is built once, on first use, and lives to the end, so pointers into it stay
 * valid.
 */
#include "raster/picture_formats.h"

#include "raster/bmp_codec.h"
#include "raster/gif_codec.h"
#include "raster/jpeg_image.h"
#include "raster/messages.h"
#include "raster/tiff_codec.h"
#include "raster/webp_codec.h"

#include <QFileInfo>

#include <algorithm>

namespace {

void WriteBmp(const TBitmap& source, const PictureWriteOptions&, ByteSink& sink) { EncodeBmp24(source, sink); }
void WritePng(const TBitmap& source, const PictureWriteOptions& options, ByteSink& sink)
{
    EncodePng(source, options.PngLevel, sink);
}
void WriteJpeg(const TBitmap& source, const PictureWriteOptions& options, ByteSink& sink)
{
    EncodeJpeg(source, options.JpegQuality, sink);
}

// The Open filter's first entry, which lists every readable file.
const char* const AllPicturesLabel = "All (*.bmp,*.jpg)";

bool BeginsWith(const QByteArray& data, const QByteArray& signature)
{
    if (data.size() < signature.size())
        return false;
    for (qsizetype i = 0; i < signature.size(); ++i)
        if (signature[i] != '?' && signature[i] != data[i])
            return false;
    return true;
}

QString Patterns(const PictureFormat& format)
{
    QStringList patterns;
    for (const QString& extension : format.Extensions)
        patterns << "*." + extension;
    return patterns.join(';');
}

QStringList NamesOf(const std::vector<const PictureFormat*>& formats)
{
    QStringList names;
    for (const PictureFormat* format : formats)
        names << format->Name;
    return names;
}

}  // namespace

const std::vector<PictureFormat>& PictureFormats()
{
    // Table order decides content detection, extension lookup, the Open filter and
    // ReadFormatNames; the order of writing comes from SavePlace instead.
    static const std::vector<PictureFormat> formats = {
        {"JPEG", {"\xFF\xD8\xFF"}, {"jpg", "jpeg"}, "image/jpeg", DecodeJpeg, WriteJpeg,
         "Jpg(*.jpg)", "JPEG图像(*.jpg *.jpeg)", 3, true},
        {"BMP", {"BM"}, {"bmp"}, "image/bmp", DecodeBmp, WriteBmp, "Bitmap(*.bmp)", "BMP图像(*.bmp)", 1},
        {"PNG", {"\x89PNG\r\n\x1A\n"}, {"png"}, "image/png", DecodePng, WritePng, "Png(*.png)", "PNG图像(*.png)", 2},
        {"TIFF", {QByteArray("II*\0", 4), QByteArray("MM\0*", 4)}, {"tif", "tiff"}, "image/tiff", DecodeTiff, nullptr,
         "Tiff(*.tif)", {}},
        {"WebP", {"RIFF????WEBP"}, {"webp"}, "image/webp", DecodeWebp, nullptr, "WebP(*.webp)", {}},
        {"GIF", {"GIF87a", "GIF89a"}, {"gif"}, "image/gif", DecodeGif, nullptr, "Gif(*.gif)", {}},
    };
    return formats;
}

std::vector<const PictureFormat*> WrittenFormats()
{
    std::vector<const PictureFormat*> written;
    for (const PictureFormat& format : PictureFormats())
        if (format.Write)
            written.push_back(&format);
    // Sorted by SavePlace, not by table order, so front() is the format WrittenFormatOfName uses
    // for a name without extension, and the Save filter lists formats in this order.
    std::sort(written.begin(), written.end(),
              [](const PictureFormat* a, const PictureFormat* b) { return a->SavePlace < b->SavePlace; });
    return written;
}

const PictureFormat* FormatOfContent(const QByteArray& data)
{
    // The first row with a matching signature wins; data shorter than a signature never match it,
    // and no match gives null.
    for (const PictureFormat& format : PictureFormats())
        for (const QByteArray& signature : format.Signatures)
            if (BeginsWith(data, signature))
                return &format;
    return nullptr;
}

const PictureFormat* FormatOfExtension(const QString& fileName)
{
    // The suffix after the last dot, lowercased, so "Photo.JPEG" finds JPEG; an empty suffix skips
    // every row and gives null.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const PictureFormat& format : PictureFormats())
        if (!extension.isEmpty() && format.Extensions.contains(extension))
            return &format;
    return nullptr;
}

QString OpenFilter()
{
    QStringList all, entries;
    for (const PictureFormat& format : PictureFormats()) {
        all << Patterns(format);
        entries << format.OpenLabel << Patterns(format);
    }
    // Label and patterns alternate, separated by '|':
    // "…|Jpg(*.jpg)|*.jpg;*.jpeg|Bitmap(*.bmp)|*.bmp|…", after the all-pictures entry whose
    // patterns join every format's patterns with ';'.
    return QString(AllPicturesLabel) + "|" + all.join(';') + "|" + entries.join('|');
}

QString SaveFilter()
{
    QStringList entries;
    for (const PictureFormat* format : WrittenFormats())
        entries << format->SaveLabel << Patterns(*format);
    return entries.join('|');
}

QString ReadFormatNames()
{
    std::vector<const PictureFormat*> formats;
    for (const PictureFormat& format : PictureFormats())
        formats.push_back(&format);
    return Alternatives(NamesOf(formats));
}

QString WrittenFormatNames() { return Alternatives(NamesOf(WrittenFormats())); }
