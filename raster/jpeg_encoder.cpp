/*
 * Compresses a bitmap into JPEG bytes that go to a ByteSink a megabyte at a time. EncodeJpeg
 * rejects an empty or oversized picture, sets up an Encoder holding libjpeg's structures, the
 * buffer and the sink, and runs Compress. libjpeg's destination callbacks pass each full buffer,
 * and at the end the partial one, through Drain to the sink. When Compress returns false,
 * EncodeJpeg turns what was recorded into an exception.
 */
#include "raster/jpeg_encoder.h"

#include "raster/exceptions.h"
#include "raster/messages.h"

#include <csetjmp>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

// As in the decoder, the calls into libjpeg live in a C-style step function
// with its own setjmp; libjpeg's error callback and a failing sink jump back
// there, and the C++ caller throws. No exception crosses libjpeg's frames.

namespace {

// Compressed bytes handed to the sink at a time.
constexpr std::size_t OutputBufferBytes = 1 << 20;

// Lives in EncodeJpeg's frame for one encoding; client_data points libjpeg's callbacks back to it,
// and sinkFailure, code and message carry a failure past the longjmp.
struct Encoder {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    jpeg_destination_mgr destination;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    int code = 0;
    bool created = false;
    ByteSink* sink = nullptr;
    std::exception_ptr sinkFailure;
    std::vector<JOCTET> buffer;

    Encoder()
    {
        std::memset(&cinfo, 0, sizeof cinfo);
        std::memset(&err, 0, sizeof err);
        std::memset(&destination, 0, sizeof destination);
    }
    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&cinfo);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

Encoder* EncoderOf(j_compress_ptr cinfo) { return static_cast<Encoder*>(cinfo->client_data); }

void JumpOnError(j_common_ptr common)
{
    auto* encoder = static_cast<Encoder*>(common->client_data);
    // The text is copied out before the jump, since EncodeJpeg reads it after libjpeg's frames are
    // left; msg_code lets it tell running out of memory apart.
    common->err->format_message(common, encoder->message);
    encoder->code = common->err->msg_code;
    std::longjmp(encoder->jump, 1);
}

// Installed as output_message, so libjpeg's warnings are dropped rather than printed.
void PrintNothing(j_common_ptr) {}

// Hands the bytes before next to the sink; a failing sink ends the step.
void Drain(j_compress_ptr cinfo, const JOCTET* next)
{
    Encoder* encoder = EncoderOf(cinfo);
    // EmptyBuffer passes the buffer's end, giving all 1048576 bytes; TermDestination passes the
    // fill point, giving only the tail.
    const std::size_t count = static_cast<std::size_t>(next - encoder->buffer.data());
    // The exception is caught here so it never unwinds through libjpeg; it is kept and rethrown by
    // EncodeJpeg.
    try {
        encoder->sink->Put(reinterpret_cast<const char*>(encoder->buffer.data()), count);
    } catch (...) {
        encoder->sinkFailure = std::current_exception();
    }
    if (encoder->sinkFailure)
        std::longjmp(encoder->jump, 1);
    cinfo->dest->next_output_byte = encoder->buffer.data();
    cinfo->dest->free_in_buffer = encoder->buffer.size();
}

void StartDestination(j_compress_ptr cinfo)
{
    Encoder* encoder = EncoderOf(cinfo);
    cinfo->dest->next_output_byte = encoder->buffer.data();
    cinfo->dest->free_in_buffer = encoder->buffer.size();
}

boolean EmptyBuffer(j_compress_ptr cinfo)
{
    Drain(cinfo, EncoderOf(cinfo)->buffer.data() + EncoderOf(cinfo)->buffer.size());
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) { Drain(cinfo, cinfo->dest->next_output_byte); }

// The one step: our pixels are R, G, B and a spare byte, libjpeg-turbo's
// RGBX layout, so the rows go in as they are.
bool Compress(Encoder* e, const TBitmap* source, int quality)
{
    // Nonzero when JumpOnError or Drain jumps back, so the step ends with false.
    if (setjmp(e->jump))
        return false;
    e->cinfo.err = jpeg_std_error(&e->err);
    e->err.error_exit = JumpOnError;
    e->err.output_message = PrintNothing;
    e->cinfo.client_data = e;
    // Set before the create call, so a failure inside it still reaches jpeg_destroy_compress in
    // the destructor.
    e->created = true;
    jpeg_create_compress(&e->cinfo);
    e->destination.init_destination = StartDestination;
    e->destination.empty_output_buffer = EmptyBuffer;
    e->destination.term_destination = TermDestination;
    e->cinfo.dest = &e->destination;
    e->cinfo.image_width = static_cast<JDIMENSION>(source->Width());
    e->cinfo.image_height = static_cast<JDIMENSION>(source->Height());
    e->cinfo.input_components = 4;
    e->cinfo.in_color_space = JCS_EXT_RGBX;
    // jpeg_set_defaults reads in_color_space, so the input layout must be set before it.
    jpeg_set_defaults(&e->cinfo);
    jpeg_set_quality(&e->cinfo, quality, TRUE);
    jpeg_start_compress(&e->cinfo, TRUE);
    while (e->cinfo.next_scanline < e->cinfo.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<TColor*>(source->ScanLine(static_cast<int>(e->cinfo.next_scanline))));
        jpeg_write_scanlines(&e->cinfo, &row, 1);
    }
    // Finishing calls TermDestination, which hands the last partial buffer to the sink.
    jpeg_finish_compress(&e->cinfo);
    return true;
}

}  // namespace

void EncodeJpeg(const TBitmap& source, int quality, ByteSink& sink)
{
    if (source.Empty())
        throw PictureError(Messages::NothingToSave());
    if (source.Width() > JPEG_MAX_DIMENSION || source.Height() > JPEG_MAX_DIMENSION)
        throw PictureError(Messages::TooLargeForJpeg(source.Width(), source.Height()));
    Encoder encoder;
    encoder.sink = &sink;
    encoder.buffer.resize(OutputBufferBytes);
    if (Compress(&encoder, &source, quality))
        return;
    // A sink failure is checked first: its jump leaves code at 0, and the caller gets the sink's
    // own exception, such as a FileError.
    if (encoder.sinkFailure)
        std::rethrow_exception(encoder.sinkFailure);
    if (encoder.code == JERR_OUT_OF_MEMORY)
        throw std::bad_alloc();
    throw PictureError(Messages::CannotWriteJpeg(QString::fromLocal8Bit(encoder.message)));
}

QByteArray EncodeJpeg(const TBitmap& source, int quality)
{
    QByteArray bytes;
    ByteArraySink sink(bytes);
    EncodeJpeg(source, quality, sink);
    return bytes;
}
