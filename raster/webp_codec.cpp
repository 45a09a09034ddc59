/*
 * Decodes WebP bytes into a raster through libwebp. It reads the file's features and checks the
 * picture size before any pixel buffer is allocated. A still picture is decoded straight into the
 * raster's pixels, and an animation's first frame is drawn by the animation decoder and its canvas
 * copied. Both paths give premultiplied R, G, B, A bytes, which are then composed over white.
 * Every failure becomes std::bad_alloc for lack of memory, a truncation message for missing data,
 * or a message carrying libwebp's status name.
 */
#include "raster/webp_codec.h"

#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/over_white.h"
#include "raster/picture_limits.h"

#include <cstring>
#include <memory>
#include <new>

#include <webp/decode.h>
#include <webp/demux.h>

namespace {

// libwebp's own name of a failure, for the message's brackets.
const char* StatusName(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return "VP8_STATUS_OUT_OF_MEMORY";
    case VP8_STATUS_INVALID_PARAM: return "VP8_STATUS_INVALID_PARAM";
    case VP8_STATUS_BITSTREAM_ERROR: return "VP8_STATUS_BITSTREAM_ERROR";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "VP8_STATUS_UNSUPPORTED_FEATURE";
    case VP8_STATUS_SUSPENDED: return "VP8_STATUS_SUSPENDED";
    case VP8_STATUS_USER_ABORT: return "VP8_STATUS_USER_ABORT";
    case VP8_STATUS_NOT_ENOUGH_DATA: return "VP8_STATUS_NOT_ENOUGH_DATA";
    case VP8_STATUS_OK: break;
    }
    return "VP8_STATUS_OK";
}

// The status passed in is never VP8_STATUS_OK; each caller calls this only on a failure.
[[noreturn]] void Fail(VP8StatusCode status)
{
    if (status == VP8_STATUS_OUT_OF_MEMORY)
        throw std::bad_alloc();
    if (status == VP8_STATUS_NOT_ENOUGH_DATA)
        throw PictureError(Messages::WebpTruncated());
    throw PictureError(Messages::CannotReadWebp(StatusName(status)));
}

// A still picture, straight into the raster's pixels.
void DecodeStill(const std::uint8_t* bytes, std::size_t size, WebPDecoderConfig& config, TColor* pixels)
{
    const int width = config.input.width, height = config.input.height;
    config.output.colorspace = MODE_rgbA;   // R, G, B, A bytes, premultiplied: our layout after composing
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(pixels);
    // Rows follow one another with no padding: a 3 x 2 picture gives a stride of 12 bytes and a
    // size of 24.
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = static_cast<std::size_t>(width) * height * 4;
    const VP8StatusCode status = WebPDecode(bytes, size, &config);
    WebPFreeDecBuffer(&config.output);   // frees nothing of ours: the memory is external
    if (status != VP8_STATUS_OK)
        Fail(status);
}

struct AnimationDeleter {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The first frame of an animation, drawn on its canvas.
void DecodeFirstFrame(const std::uint8_t* bytes, std::size_t size, int width, int height, TColor* pixels)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        Fail(VP8_STATUS_INVALID_PARAM);
    options.color_mode = MODE_rgbA;
    // The frame is decoded on the calling thread.
    options.use_threads = 0;
    const WebPData data = {bytes, size};
    const std::unique_ptr<WebPAnimDecoder, AnimationDeleter> decoder(WebPAnimDecoderNew(&data, &options));
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    // A decoder that cannot be created, or that yields no frame, is reported as a bitstream error.
    if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
        Fail(VP8_STATUS_BITSTREAM_ERROR);
    // The canvas is width x height x 4 bytes in the same mode as pixels. It belongs to the
    // decoder, which is deleted on return, so it is copied.
    std::memcpy(pixels, canvas, static_cast<std::size_t>(width) * height * 4);
}

}  // namespace

void DecodeWebp(const QByteArray& data, TBitmap& target)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    const auto size = static_cast<std::size_t>(data.size());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        Fail(VP8_STATUS_INVALID_PARAM);
    const VP8StatusCode status = WebPGetFeatures(bytes, size, &config.input);
    if (status != VP8_STATUS_OK)
        Fail(status);
    const int width = config.input.width, height = config.input.height;
    // The size comes from the header alone, and SetSize below allocates only after it passes.
    CheckPictureSize(width, height);
    TBitmap decoded;
    decoded.SetSize(width, height);
    TColor* pixels = decoded.OverwriteBits();
    if (config.input.has_animation)
        DecodeFirstFrame(bytes, size, width, height, pixels);
    else
        DecodeStill(bytes, size, config, pixels);
    ComposePremultipliedOverWhite(pixels, static_cast<std::size_t>(width) * height);
    // The target is assigned only here, so any throw above leaves it unchanged.
    target.Assign(decoded);
}
