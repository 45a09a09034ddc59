#include "raster/png_codec.h"

#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/picture_limits.h"
#include "raster/three_byte_rows.h"

#include <algorithm>
#include <csetjmp>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <png.h>
#include <zlib.h>

// libpng reports errors through a callback that must not return. As for
// JPEG, the calls into libpng live in small C-style step functions with their
// own setjmp; the error callback records the message and jumps back there,
// the step returns false, and the C++ caller throws. No exception crosses
// libpng's frames.

namespace {

// Faults found by our own code rather than by libpng.
enum class PngFault { None, DataEnded, UnexpectedLayout, OutOfMemory, SinkFailed };

struct PngStream {
    std::jmp_buf jump;
    char message[200] = {};
    PngFault ownFault = PngFault::None;
    const unsigned char* data = nullptr;   // reading: the file's bytes
    std::size_t size = 0;
    std::size_t offset = 0;
    ByteSink* output = nullptr;            // writing
    std::exception_ptr sinkFailure;        // what the sink threw
};

PngStream* StreamOf(png_structp png) { return static_cast<PngStream*>(png_get_error_ptr(png)); }

[[noreturn]] void FailWith(png_structp png, PngFault fault)
{
    StreamOf(png)->ownFault = fault;
    png_error(png, "");
}

// libpng's memory, so that running out of it is told apart from damage.
png_voidp Allocate(png_structp png, png_alloc_size_t size)
{
    void* block = std::malloc(size);
    if (!block)
        static_cast<PngStream*>(png_get_mem_ptr(png))->ownFault = PngFault::OutOfMemory;
    return block;
}

void Free(png_structp, png_voidp block) { std::free(block); }

// Throws what made a step fail: bad_alloc when memory ran out, else a
// PictureError with the message made from libpng's own.
[[noreturn]] void Throw(const PngStream& stream, QString (*message)(const QString& detail))
{
    switch (stream.ownFault) {
    case PngFault::DataEnded: throw PictureError(Messages::PngTruncated());
    case PngFault::UnexpectedLayout: throw PictureError(Messages::PngUnexpectedLayout());
    case PngFault::OutOfMemory: throw std::bad_alloc();
    case PngFault::SinkFailed: std::rethrow_exception(stream.sinkFailure);
    case PngFault::None: break;
    }
    throw PictureError(message(QString::fromLatin1(stream.message)));
}

void Fail(png_structp png, png_const_charp message)
{
    PngStream* stream = StreamOf(png);
    std::snprintf(stream->message, sizeof stream->message, "%s", message);
    std::longjmp(stream->jump, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}   // ancillary chunks we do not use

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    PngStream* stream = StreamOf(png);
    if (count > stream->size - stream->offset)
        FailWith(png, PngFault::DataEnded);
    std::memcpy(out, stream->data + stream->offset, count);
    stream->offset += count;
}

void WriteBytes(png_structp png, png_bytep in, png_size_t count)
{
    PngStream* stream = StreamOf(png);
    try {
        stream->output->Put(reinterpret_cast<const char*>(in), count);
    } catch (...) {
        // Thrown again outside: no exception crosses libpng.
        stream->sinkFailure = std::current_exception();
    }
    if (stream->sinkFailure)
        FailWith(png, PngFault::SinkFailed);
}

void Flush(png_structp) {}

struct Reader {
    PngStream stream;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Step 1: reads the chunks up to the pixels.
bool ReadHeader(Reader* r, png_uint_32* width, png_uint_32* height)
{
    if (setjmp(r->stream.jump))
        return false;
    png_set_read_fn(r->png, &r->stream, ReadBytes);
    png_read_info(r->png, r->info);
    *width = png_get_image_width(r->png, r->info);
    *height = png_get_image_height(r->png, r->info);
    return true;
}

// Step 2, once the size is known to be acceptable: asks libpng for R, G, B
// and a zero byte per pixel, our own layout, which sizes its row buffers.
bool RequestLayout(Reader* r, png_uint_32 width)
{
    if (setjmp(r->stream.jump))
        return false;
    png_set_expand(r->png);      // palette to RGB, low-depth grey to 8 bits
    png_set_scale_16(r->png);
    png_set_strip_alpha(r->png);
    png_set_gray_to_rgb(r->png);
    png_set_filler(r->png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(r->png);
    png_read_update_info(r->png, r->info);
    if (png_get_rowbytes(r->png, r->info) != static_cast<png_size_t>(width) * 4)
        FailWith(r->png, PngFault::UnexpectedLayout);
    return true;
}

// Step 3: decodes every row, all passes of an interlaced file included.
bool ReadRows(Reader* r, png_bytepp rows)
{
    if (setjmp(r->stream.jump))
        return false;
    png_read_image(r->png, rows);
    png_read_end(r->png, nullptr);
    return true;
}

struct Writer {
    PngStream stream;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Writes the whole file, each row packed into row (3 x width bytes) first.
bool WriteRows(Writer* w, const TBitmap* source, int level, png_bytep row)
{
    if (setjmp(w->stream.jump))
        return false;
    png_set_write_fn(w->png, &w->stream, WriteBytes, Flush);
    png_set_compression_level(w->png, level);
    if (level == 1) {
        // The fastest level: each byte taken as its difference from the one
        // above, and the differences, mostly small, run-length coded. On
        // photos this is as quick as any other single filter and gives the
        // smallest files of them.
        png_set_filter(w->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_strategy(w->png, Z_RLE);
    }
    const int width = source->Width(), height = source->Height();
    png_set_IHDR(w->png, w->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w->png, w->info);
    for (int y = 0; y < height; ++y) {
        PackThreeByteRow(source->ScanLine(y), width, row, ByteOrder::Rgb);
        png_write_row(w->png, row);
    }
    png_write_end(w->png, nullptr);
    return true;
}

}  // namespace

void DecodePng(const QByteArray& data, TBitmap& target)
{
    Reader r;
    r.stream.data = reinterpret_cast<const unsigned char*>(data.constData());
    r.stream.size = static_cast<std::size_t>(data.size());
    r.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &r.stream, Fail, IgnoreWarning, &r.stream, Allocate,
                                     Free);
    if (r.png)
        r.info = png_create_info_struct(r.png);
    if (!r.png || !r.info)
        throw std::bad_alloc();
    // A chunk's declared length is not to be trusted: libpng allocates it
    // before reading its bytes. The ancillary chunks, none of which changes
    // the colours we keep (alpha is dropped, gamma not applied), are skipped
    // unstored, and no chunk may ask for more memory than the file holds.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(r.png, std::max<png_alloc_size_t>(r.stream.size, 1));
    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(&r, &width, &height))
        Throw(r.stream, Messages::CannotReadPng);
    CheckPictureSize(width, height);
    if (!RequestLayout(&r, width))
        Throw(r.stream, Messages::CannotReadPng);
    TBitmap decoded;
    decoded.SetSize(static_cast<int>(width), static_cast<int>(height));
    TColor* pixels = decoded.OverwriteBits();
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * width);
    if (!ReadRows(&r, rows.data()))
        Throw(r.stream, Messages::CannotReadPng);
    target.Assign(decoded);
}

void EncodePng(const TBitmap& source, int level, ByteSink& sink)
{
    if (source.Empty())
        throw PictureError(Messages::NothingToSave());
    Writer w;
    w.stream.output = &sink;
    w.png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &w.stream, Fail, IgnoreWarning, &w.stream, Allocate,
                                      Free);
    if (w.png)
        w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info)
        throw std::bad_alloc();
    std::vector<png_byte> row(static_cast<std::size_t>(source.Width()) * 3);
    if (!WriteRows(&w, &source, level, row.data()))
        Throw(w.stream, Messages::CannotWritePng);
}

QByteArray EncodePng(const TBitmap& source, int level)
{
    QByteArray output;
    ByteArraySink sink(output);
    EncodePng(source, level, sink);
    return output;
}
