#pragma once
// Every text the program shows when something fails, in Chinese with Chinese
// punctuation, as the desktop would show it. A message is one sentence
// without its final full stop, which the error display and the command line
// add (WithFullStop); a library's or the system's own words follow it in
// brackets.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>

// The message with "。" added, unless it is empty or already ends a
// sentence ("。", "！", "？" or their ASCII forms).
QString WithFullStop(const QString& message);

// What the user reads for an exception: a platform error's own message, the
// out-of-memory message for a failed allocation, else an internal error
// naming what was thrown.
QString MessageOf(const std::exception& error);

// A name or a text quoted as the messages quote it: “text”.
QString Quoted(const QString& text);
// Alternatives as a sentence gives them: "A、B或C".
QString Alternatives(const QStringList& items);

namespace Messages {

// Memory, and failures the program does not expect.
QString OutOfMemory();
QString InternalError(const QString& detail);

// Files. The detail is the system's own reason.
QString CannotOpenFile(const QString& fileName, const QString& detail);
QString NotARegularFile(const QString& fileName);
QString CannotReadFile(const QString& fileName, const QString& detail);
QString CannotCreateFile(const QString& fileName, const QString& detail);
QString CannotWriteFile(const QString& fileName, const QString& detail);

// Text that is not the number a field needs.
QString NotAWholeNumber(const QString& text);
QString NotANumber(const QString& text);
QString NumberOutOfRange(const QString& text);

// Pictures, whatever their format; formatNames as Alternatives gives them.
QString NotAPicture(const QString& fileName, const QString& formatNames);
QString NotAWrittenFormat(const QString& fileName, const QString& writtenExtensions);
QString InvalidPictureSize(std::int64_t width, std::int64_t height);
QString PictureTooLarge(std::int64_t width, std::int64_t height, std::int64_t maxMegapixels);

// BMP files.
enum class BmpPart { Header, Palette, Pixels };
QString BmpEmpty();
QString NotABmp();
QString BmpTruncated(BmpPart missing);
QString UnsupportedBmpHeaderSize(std::uint32_t size);
QString UnsupportedBmpBitCount(int bitCount);
QString UnsupportedBmpCompression(std::uint32_t compression);
QString BmpCompressionMismatch(std::uint32_t compression, int bitCount);
QString BmpBitFieldsNeedMoreBits(int bitCount);
QString BmpMaskTooWide(std::uint32_t mask, int bitCount);
QString BmpMaskNotContiguous(std::uint32_t mask);
QString BmpNoMasks();
QString BmpMasksOverlap();
QString BmpInvalidPixelOffset(std::uint32_t offset);
QString NothingToSave();
QString TooLargeForBmp(int width, int height);
QString TooLargeForJpeg(int width, int height);

// JPEG, PNG, TIFF, WebP and GIF files; the detail is the library's own
// message.
QString JpegEmpty();
QString CannotReadJpeg(const QString& detail);
QString JpegTooManyScans(int maxScans);
QString JpegUnexpectedLayout(unsigned width, unsigned height, int channels);
QString CannotReadPng(const QString& detail);
QString PngTruncated();
QString PngUnexpectedLayout();
QString CannotWritePng(const QString& detail);
QString CannotWriteJpeg(const QString& detail);
QString CannotReadTiff(const QString& detail);
QString TiffDataTooShort();
QString CannotReadWebp(const QString& detail);
QString WebpTruncated();
QString CannotReadGif(const QString& detail);
QString GifTruncated();
QString GifWithoutPalette();
QString GifWithoutFrame();

// The desktop's clipboard.
QString ClipboardHoldsNoPicture();

}  // namespace Messages
