#include "raster/jpeg_image.h"

#include "raster/exceptions.h"
#include "raster/exif_orientation.h"
#include "raster/files.h"
#include "raster/messages.h"
#include "raster/picture_limits.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports errors through a callback that must not return. The calls
// into libjpeg live in small C-style step functions, each with its own
// setjmp; the callbacks jump back there, the step returns false, and the C++
// caller throws. No exception ever crosses libjpeg's frames, and the step
// functions hold no objects with destructors.

namespace {

// Rows handed to jpeg_read_scanlines per call; libjpeg fills as many as its
// current row group holds.
constexpr int RowsPerRead = 16;

// Every scan of a progressive JPEG costs a pass over all the blocks of its
// components, yet a scan can cover them all in a few bytes (empty arithmetic
// data or runs of empty blocks). A small file of thousands of such scans
// keeps the decoder busy for minutes, so files with more scans than any
// encoder writes (a progressive colour picture usually has about ten) are
// refused.
constexpr int MaxScans = 100;

// Faults found by our own checks rather than by libjpeg.
enum class JpegFault { None, TooManyScans, UnexpectedLayout };

struct ErrorManager {
    jpeg_error_mgr pub;   // first, so libjpeg's pointer is also ours
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int code;             // libjpeg's message code of the failure
    JpegFault ownFault;
    // The data ended before an end-of-image marker; libjpeg then reads one
    // that it makes up.
    bool endMissing;
    char endMessage[JMSG_LENGTH_MAX];
    unsigned scannedComponents;   // bit i: component i appeared in a scan
};

void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    // Whatever went wrong after the data ended was caused by the end.
    if (err->endMissing)
        std::memcpy(err->message, err->endMessage, sizeof err->message);
    else
        cinfo->err->format_message(cinfo, err->message);
    err->code = cinfo->err->msg_code;
    std::longjmp(err->jump, 1);
}

// Warnings that do not damage the pixels. Every other warning (corrupt
// entropy data, a scan cut short, a lost restart marker...) means libjpeg is
// about to fill part of the picture with grey, so it is an error here. The end
// of the data is judged on its own (EmitMessage).
bool IsHarmlessWarning(int code)
{
    switch (code) {
    case JWRN_EXTRANEOUS_DATA:   // stray bytes between segments
    case JWRN_JFIF_MAJOR:        // unknown JFIF revision
    case JWRN_ADOBE_XFORM:       // unknown Adobe transform code; libjpeg guesses
    case JWRN_NOT_SEQUENTIAL:    // odd but decodable scan parameters
    case JWRN_BOGUS_ICC:         // colour profile we do not use
        return true;
    default:
        return false;
    }
}

// libjpeg calls this before each step of reading the scans, so at least
// once during every scan.
void WatchScans(j_common_ptr common)
{
    if (!common->is_decompressor)
        return;
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    for (int i = 0; i < cinfo->comps_in_scan; ++i)
        if (cinfo->cur_comp_info[i])
            err->scannedComponents |= 1u << cinfo->cur_comp_info[i]->component_index;
    if (cinfo->input_scan_number <= MaxScans)
        return;
    err->ownFault = JpegFault::TooManyScans;
    std::longjmp(err->jump, 1);
}

// True when the scans begun so far make the whole picture: every component
// has been scanned and, in a progressive file, every coefficient refined to
// full precision. Data that stop after the last scan (a missing end-of-image
// marker) pass; data cut between two scans do not. Arithmetic-coded data may
// end early by design, so there a missing marker cannot be told from a cut.
bool ScansAreComplete(j_decompress_ptr cinfo, unsigned scannedComponents)
{
    if (cinfo->arith_code)
        return false;
    for (int c = 0; c < cinfo->num_components; ++c) {
        if (!(scannedComponents & (1u << c)))
            return false;
        if (cinfo->progressive_mode && !cinfo->coef_bits)
            return false;
        if (cinfo->progressive_mode)
            for (int k = 0; k < DCTSIZE2; ++k)
                if (cinfo->coef_bits[c][k] != 0)
                    return false;
    }
    return true;
}

void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;   // trace output
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) {
        // Only the end-of-image marker may be missing: the data end after
        // every scan the picture needs has begun. A scan that is cut draws
        // a second warning once its decoder needs the missing bits, which is
        // fatal; the made-up marker is never read as pixels.
        if (!err->endMissing)
            cinfo->err->format_message(cinfo, err->endMessage);
        err->endMissing = true;
        if (!ScansAreComplete(reinterpret_cast<j_decompress_ptr>(cinfo), err->scannedComponents))
            ErrorExit(cinfo);
        return;
    }
    if (IsHarmlessWarning(cinfo->err->msg_code)) {
        ++cinfo->err->num_warnings;
        return;
    }
    ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}   // nothing is ever printed

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    bool created = false;

    Decoder()
    {
        std::memset(&cinfo, 0, sizeof cinfo);
        std::memset(&err, 0, sizeof err);
        std::memset(&progress, 0, sizeof progress);
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = ErrorExit;
        err.pub.emit_message = EmitMessage;
        err.pub.output_message = OutputMessage;
        progress.progress_monitor = WatchScans;
    }
    ~Decoder()
    {
        // Safe in any state, also after a failed creation (cinfo was zeroed).
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Throws what made a step fail: bad_alloc when libjpeg ran out of
    // memory, else a PictureError.
    [[noreturn]] void Fail() const
    {
        switch (err.ownFault) {
        case JpegFault::TooManyScans:
            throw PictureError(Messages::JpegTooManyScans(MaxScans));
        case JpegFault::UnexpectedLayout:
            throw PictureError(Messages::JpegUnexpectedLayout(cinfo.output_width, cinfo.output_height,
                                                              cinfo.output_components));
        case JpegFault::None:
            break;
        }
        if (err.code == JERR_OUT_OF_MEMORY)
            throw std::bad_alloc();
        throw PictureError(Messages::CannotReadJpeg(QString::fromLocal8Bit(err.message)));
    }
};

// Step 1: reads the markers up to the first scan. False when libjpeg failed.
bool ReadHeader(Decoder* d, const unsigned char* data, unsigned long size)
{
    if (setjmp(d->err.jump))
        return false;
    d->created = true;
    jpeg_create_decompress(&d->cinfo);
    d->cinfo.progress = &d->progress;
    // Kept for the Exif block, which may say how to turn the picture upright.
    jpeg_save_markers(&d->cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_mem_src(&d->cinfo, data, size);
    jpeg_read_header(&d->cinfo, TRUE);
    return true;
}

// Step 2: decodes every row into pixels (width x height TColor). Colour
// JPEGs come out as R, G, B, 0xFF per pixel, which is our layout apart from
// the fourth byte; it is cleared row by row while the rows are in cache.
// CMYK and YCCK JPEGs come out as CMYK through a small row buffer.
bool DecodeRows(Decoder* d, TColor* pixels, JDIMENSION width, JDIMENSION height)
{
    j_decompress_ptr cinfo = &d->cinfo;
    if (setjmp(d->err.jump))
        return false;
    const bool cmyk = cinfo->out_color_space == JCS_CMYK;
    // Adobe writes CMYK inverted: 255 means no ink.
    const bool inverted = cinfo->saw_Adobe_marker;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_width != width || cinfo->output_height != height
        || cinfo->output_components != 4) {
        d->err.ownFault = JpegFault::UnexpectedLayout;
        return false;
    }
    JSAMPARRAY cmykRows = cmyk ? cinfo->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                         width * 4, RowsPerRead)
                               : nullptr;
    JSAMPROW rows[RowsPerRead];
    while (cinfo->output_scanline < height) {
        const JDIMENSION first = cinfo->output_scanline;
        const JDIMENSION wanted = height - first < RowsPerRead ? height - first : RowsPerRead;
        for (JDIMENSION i = 0; i < wanted; ++i)
            rows[i] = cmyk ? cmykRows[i] : reinterpret_cast<JSAMPROW>(pixels + static_cast<std::size_t>(first + i) * width);
        const JDIMENSION got = jpeg_read_scanlines(cinfo, rows, wanted);
        for (JDIMENSION i = 0; i < got; ++i) {
            TColor* out = pixels + static_cast<std::size_t>(first + i) * width;
            if (!cmyk) {
                for (JDIMENSION x = 0; x < width; ++x)
                    out[x] &= ColorMask;
                continue;
            }
            const JSAMPLE* in = cmykRows[i];
            for (JDIMENSION x = 0; x < width; ++x, in += 4) {
                unsigned c = in[0], m = in[1], y = in[2], k = in[3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                // Now each value is the share of light left: 255 = no ink.
                out[x] = PackColor((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

// The orientation recorded in the first Exif block among the markers read.
int RecordedOrientation(const jpeg_decompress_struct& cinfo)
{
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && IsExifBlock(marker->data, marker->data_length))
            return ExifOrientation(marker->data, marker->data_length);
    return OrientationAsStored;
}

void Decode(const QByteArray& data, TBitmap& out)
{
    if (data.isEmpty())
        throw PictureError(Messages::JpegEmpty());
    Decoder d;
    if (!ReadHeader(&d, reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<unsigned long>(data.size())))
        d.Fail();
    jpeg_decompress_struct& cinfo = d.cinfo;
    // Refuse absurd sizes before libjpeg or we allocate anything for them.
    CheckPictureSize(cinfo.image_width, cinfo.image_height);
    // Read now: finishing the decompression frees the saved markers.
    const int orientation = RecordedOrientation(cinfo);
    cinfo.out_color_space = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK
                                ? JCS_CMYK
                                : JCS_EXT_RGBX;
    out.SetSize(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
    if (!DecodeRows(&d, out.OverwriteBits(), cinfo.image_width, cinfo.image_height))
        d.Fail();
    TurnUpright(out, orientation);
}

}  // namespace

void TJPEGImage::LoadFromFile(const QString& fileName)
{
    const QByteArray data = ReadWholeFile(fileName);
    LoadFromBytes(data);
}

void TJPEGImage::LoadFromBytes(const QByteArray& data)
{
    TBitmap decoded;
    Decode(data, decoded);
    pixels_.Assign(decoded);
}

void DecodeJpeg(const QByteArray& data, TBitmap& target)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(data);
    target.Assign(jpeg);
}
