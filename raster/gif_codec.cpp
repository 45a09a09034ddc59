#include "raster/gif_codec.h"

#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/picture_limits.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <gif_lib.h>

// giflib reports failures by return values and an error code; it neither
// jumps nor exits, so it is called from C++ directly.

namespace {

struct GifBytes {
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
    bool ended = false;   // giflib asked for bytes past the end
};

int ReadBytes(GifFileType* gif, GifByteType* out, int count)
{
    auto* bytes = static_cast<GifBytes*>(gif->UserData);
    const qsizetype taken = std::min<qsizetype>(count, bytes->data->size() - bytes->offset);
    std::memcpy(out, bytes->data->constData() + bytes->offset, static_cast<std::size_t>(taken));
    bytes->offset += taken;
    bytes->ended = bytes->ended || taken < count;
    return static_cast<int>(taken);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

[[noreturn]] void Fail(const GifBytes& bytes, int error)
{
    if (error == D_GIF_ERR_NOT_ENOUGH_MEM)
        throw std::bad_alloc();
    if (bytes.ended)
        throw PictureError(Messages::GifTruncated());
    const char* detail = GifErrorString(error);
    throw PictureError(Messages::CannotReadGif(detail ? detail : ""));
}

TColor ColourOf(const ColorMapObject* map, int index)
{
    if (index >= map->ColorCount)
        return clBlack;   // past the palette, as in BMP and PNG files
    const GifColorType& c = map->Colors[index];
    return PackColor(c.Red, c.Green, c.Blue);
}

// The transparent index that a graphic control extension gives, or -1; the
// blocks of any other extension are passed over.
int ReadExtension(GifFileType* gif, const GifBytes& bytes, int transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        Fail(bytes, gif->Error);
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            Fail(bytes, gif->Error);
    }
    return transparent;
}

// The row of the frame that its n-th line of data fills.
int FrameRow(int line, int height, bool interlaced)
{
    if (!interlaced)
        return line;
    // Rows 0, 8, 16...; then 4, 12...; then 2, 6...; then 1, 3...
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = start[pass] < height ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (line < rows)
            return start[pass] + line * step[pass];
        line -= rows;
    }
    return height;
}

// Decodes the frame described last onto a canvas of the background colour.
// A canvas row gets its colour only when the frame's line for it is read,
// or once the whole frame is, so that data cut short cost no more memory
// than they describe.
void DrawFirstFrame(GifFileType* gif, const GifBytes& bytes, int transparent, TBitmap& out)
{
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map)
        throw PictureError(Messages::GifWithoutPalette());
    const int width = std::max<int>(gif->SWidth, frame.Left + frame.Width);
    const int height = std::max<int>(gif->SHeight, frame.Top + frame.Height);
    CheckPictureSize(width, height);
    const TColor background = gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount
                                  ? ColourOf(gif->SColorMap, gif->SBackGroundColor)
                                  : clWhite;
    out.SetSize(width, height);
    TColor* pixels = out.OverwriteBits();
    auto fillRow = [&](int y) { std::fill(pixels + static_cast<std::size_t>(y) * width,
                                          pixels + static_cast<std::size_t>(y + 1) * width, background); };
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    for (int n = 0; n < frame.Height; ++n) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
            Fail(bytes, gif->Error);
        const int y = frame.Top + FrameRow(n, frame.Height, frame.Interlace);
        fillRow(y);
        TColor* row = pixels + static_cast<std::size_t>(y) * width + frame.Left;
        for (int x = 0; x < frame.Width; ++x)
            if (line[x] != transparent)
                row[x] = ColourOf(map, line[x]);
    }
    for (int y = 0; y < height; ++y)
        if (y < frame.Top || y >= frame.Top + frame.Height)
            fillRow(y);
}

}  // namespace

void DecodeGif(const QByteArray& data, TBitmap& target)
{
    GifBytes bytes;
    bytes.data = &data;
    int error = 0;
    const GifFile gif(DGifOpen(&bytes, ReadBytes, &error));
    if (!gif)
        Fail(bytes, error);
    int transparent = -1;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            Fail(bytes, gif->Error);
        if (record == EXTENSION_RECORD_TYPE) {
            transparent = ReadExtension(gif.get(), bytes, transparent);
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                Fail(bytes, gif->Error);
            TBitmap decoded;
            DrawFirstFrame(gif.get(), bytes, transparent, decoded);
            target.Assign(decoded);
            return;
        } else {
            throw PictureError(Messages::GifWithoutFrame());
        }
    }
}
