/*
 * Builds every failure text the program shows from fixed Chinese sentences, with a few formatters
 * in the anonymous namespace for details, hex values and sizes. Quoted and Alternatives are public
 * so callers quote names and list choices the same way. Each Messages function returns one
 * sentence without its final full stop; WithFullStop adds it when the text is shown, and MessageOf
 * turns a caught exception into one of these texts.
 */
#include "raster/messages.h"

#include "raster/exceptions.h"

#include <new>

namespace {

// A sentence followed by a library's or the system's own words in brackets,
// when there are any.
QString WithDetail(const QString& sentence, const QString& detail)
{
    // Trimming first means a detail of only spaces or line breaks adds no empty brackets;
    // otherwise the trimmed detail follows the sentence inside full-width brackets.
    const QString trimmed = detail.trimmed();
    return trimmed.isEmpty() ? sentence : sentence + "（" + trimmed + "）";
}

// Always eight lowercase hex digits after 0x, zero-padded: 0x1F becomes "0x0000001f".
QString Hex(std::uint32_t value) { return QString("0x%1").arg(value, 8, 16, QChar('0')); }

// Size(640, 480) gives "640 × 480".
QString Size(std::int64_t width, std::int64_t height) { return QString("%1 × %2").arg(width).arg(height); }

}  // namespace

QString Quoted(const QString& text) { return "“" + text + "”"; }

QString Alternatives(const QStringList& items)
{
    // An empty list gives an empty string and a single item is returned alone, with no "或".
    if (items.size() < 2)
        return items.join(QString());
    // All but the last item are joined with "、" and the last follows "或": {"A", "B", "C"} gives
    // "A、B或C", and two items give "A或B".
    return items.mid(0, items.size() - 1).join("、") + "或" + items.back();
}

QString WithFullStop(const QString& message)
{
    static const QString sentenceEnds = "。！？.!?";
    // The emptiness test comes first because back() needs a character; "完成。" and "Done!" come back
    // unchanged, while "完成" becomes "完成。".
    if (message.isEmpty() || sentenceEnds.contains(message.back()))
        return message;
    return message + "。";
}

QString MessageOf(const std::exception& error)
{
    // Checked in this order: a PlatformError carries its own message, any bad_alloc (derived types
    // included, since dynamic_cast matches them) reads as out of memory, and every other exception
    // shows its what() text as an internal error.
    if (const auto* platformError = dynamic_cast<const PlatformError*>(&error))
        return platformError->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return Messages::OutOfMemory();
    return Messages::InternalError(QString::fromUtf8(error.what()));
}

namespace Messages {

QString OutOfMemory() { return "内存不足，无法完成操作"; }

QString InternalError(const QString& detail) { return WithDetail("程序内部出错", detail); }

QString CannotOpenFile(const QString& fileName, const QString& detail)
{
    return WithDetail("无法打开文件" + Quoted(fileName), detail);
}

QString NotARegularFile(const QString& fileName) { return "无法打开文件" + Quoted(fileName) + "：它不是普通文件"; }

QString CannotReadFile(const QString& fileName, const QString& detail)
{
    return WithDetail("无法读取文件" + Quoted(fileName), detail);
}

QString CannotCreateFile(const QString& fileName, const QString& detail)
{
    return WithDetail("无法创建文件" + Quoted(fileName), detail);
}

QString CannotWriteFile(const QString& fileName, const QString& detail)
{
    return WithDetail("无法写入文件" + Quoted(fileName), detail);
}

QString NotAWholeNumber(const QString& text) { return Quoted(text) + "不是有效的整数"; }

QString NotANumber(const QString& text) { return Quoted(text) + "不是有效的数值"; }

QString NumberOutOfRange(const QString& text) { return Quoted(text) + "超出了数值的范围"; }

// formatNames goes in as given, for example the list ReadFormatNames builds, so the caller decides
// how the formats are joined.
QString NotAPicture(const QString& fileName, const QString& formatNames)
{
    return "文件" + Quoted(fileName) + "不是" + formatNames + "图像";
}

QString NotAWrittenFormat(const QString& fileName, const QString& writtenExtensions)
{
    return "无法保存为" + Quoted(fileName) + "：程序只写扩展名为" + writtenExtensions + "的图像文件";
}

QString InvalidPictureSize(std::int64_t width, std::int64_t height)
{
    return "图像声明的尺寸" + Size(width, height) + "像素无效";
}

QString PictureTooLarge(std::int64_t width, std::int64_t height, std::int64_t maxMegapixels)
{
    return QString("图像太大：%1像素，最多只能打开%2百万像素的图像").arg(Size(width, height)).arg(maxMegapixels);
}

QString BmpEmpty() { return "BMP文件是空的"; }

QString NotABmp() { return "文件不是BMP图像：它不以“BM”开头"; }

QString BmpTruncated(BmpPart missing)
{
    switch (missing) {
    case BmpPart::Header: return "BMP文件不完整：文件头缺了一部分";
    case BmpPart::Palette: return "BMP文件不完整：调色板缺了一部分";
    case BmpPart::Pixels: break;
    }
    // BmpPart::Pixels breaks out of the switch to reach this line, as does any value outside the
    // three enumerators.
    return "BMP文件不完整：缺少像素数据";
}

QString UnsupportedBmpHeaderSize(std::uint32_t size)
{
    return QString("不支持文件头长度为%1字节的BMP文件").arg(size);
}

QString UnsupportedBmpBitCount(int bitCount)
{
    return QString("不支持每像素%1位的BMP文件：只能读取每像素1、4、8、16、24或32位的文件").arg(bitCount);
}

QString UnsupportedBmpCompression(std::uint32_t compression)
{
    return QString("不支持压缩方式为%1的BMP文件").arg(compression);
}

QString BmpCompressionMismatch(std::uint32_t compression, int bitCount)
{
    return QString("BMP文件声明的压缩方式%1与每像素%2位不相容").arg(compression).arg(bitCount);
}

QString BmpBitFieldsNeedMoreBits(int bitCount)
{
    return QString("BMP文件声明了位域，但每像素%1位：只有每像素16位或32位的文件才能有位域").arg(bitCount);
}

QString BmpMaskTooWide(std::uint32_t mask, int bitCount)
{
    return QString("BMP文件的位域掩码%1对每像素%2位的文件无效").arg(Hex(mask)).arg(bitCount);
}

QString BmpMaskNotContiguous(std::uint32_t mask) { return QString("BMP文件的位域掩码%1无效").arg(Hex(mask)); }

QString BmpNoMasks() { return "BMP文件没有颜色的位域掩码"; }

QString BmpMasksOverlap() { return "BMP文件的位域掩码相互重叠"; }

QString BmpInvalidPixelOffset(std::uint32_t offset) { return QString("BMP文件的像素数据位置%1无效").arg(offset); }

QString NothingToSave() { return "没有可保存的图像：位图是空的"; }

QString TooLargeForBmp(int width, int height)
{
    return "图像太大，无法保存为BMP文件：" + Size(width, height) + "像素";
}

QString TooLargeForJpeg(int width, int height)
{
    return "图像太大，无法保存为JPEG文件：" + Size(width, height) + "像素，每边最多65500像素";
}

QString JpegEmpty() { return "JPEG文件是空的"; }

QString CannotReadJpeg(const QString& detail) { return WithDetail("无法读取JPEG图像", detail); }

// The JPEG decoder passes its MaxScans here, so the number shown is the limit it enforces.
QString JpegTooManyScans(int maxScans) { return QString("无法读取JPEG图像：扫描超过%1次").arg(maxScans); }

QString JpegUnexpectedLayout(unsigned width, unsigned height, int channels)
{
    // Called with the decoder's output size and component count: 640, 480 and 3 give a text naming
    // "640 × 480" and "3个通道".
    return QString("无法读取JPEG图像：解码的结果是%1、%2个通道，出乎意料").arg(Size(width, height)).arg(channels);
}

QString CannotReadPng(const QString& detail) { return WithDetail("无法读取PNG图像", detail); }

QString PngTruncated() { return "无法读取PNG图像：文件在图像结束之前就结束了"; }

QString PngUnexpectedLayout() { return "无法读取PNG图像：解码的行布局出乎意料"; }

QString CannotWritePng(const QString& detail) { return WithDetail("无法生成PNG图像", detail); }

QString CannotWriteJpeg(const QString& detail) { return WithDetail("无法生成JPEG图像", detail); }

QString CannotReadTiff(const QString& detail) { return WithDetail("无法读取TIFF图像", detail); }

QString TiffDataTooShort() { return "无法读取TIFF图像：文件的数据不够它声明的图像"; }

QString CannotReadWebp(const QString& detail) { return WithDetail("无法读取WebP图像", detail); }

QString WebpTruncated() { return "无法读取WebP图像：文件在图像结束之前就结束了"; }

QString CannotReadGif(const QString& detail) { return WithDetail("无法读取GIF图像", detail); }

QString GifTruncated() { return "无法读取GIF图像：文件在图像结束之前就结束了"; }

QString GifWithoutPalette() { return "无法读取GIF图像：图像没有调色板"; }

QString GifWithoutFrame() { return "无法读取GIF图像：文件里没有图像"; }

QString ClipboardHoldsNoPicture() { return "剪贴板里没有图像"; }

}  // namespace Messages
