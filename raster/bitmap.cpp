#include "raster/bitmap.h"

#include "raster/bmp_codec.h"
#include "raster/canvas.h"
#include "raster/exceptions.h"
#include "raster/files.h"
#include "raster/jpeg_image.h"

#include <cstring>
#include <utility>

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == width_ && height == height_)
        return;
    // The new pixels first: when they cannot be had, the raster stays as it was.
    std::shared_ptr<PixelBuffer> pixels;
    if (width != 0 && height != 0)
        pixels = std::make_shared<PixelBuffer>(static_cast<std::size_t>(width) * height);
    buffer_ = std::move(pixels);
    width_ = width;
    height_ = height;
}

void TBitmap::Swap(TBitmap& other) noexcept
{
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    buffer_.swap(other.buffer_);
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this)
        return;
    width_ = source.width_;
    height_ = source.height_;
    buffer_ = source.buffer_;
}

void TBitmap::Assign(const TJPEGImage& source) { Assign(source.Pixels()); }

void TBitmap::Detach(bool copyPixels)
{
    // Either copied over or overwritten by the caller: nothing to clear.
    auto own = std::make_shared<PixelBuffer>(static_cast<std::size_t>(width_) * height_,
                                             PixelBuffer::Contents::Undefined);
    if (copyPixels)
        std::memcpy(own->Data(), buffer_->Data(), own->Bytes());
    buffer_ = std::move(own);
}

void TBitmap::LoadFromFile(const QString& fileName)
{
    const QByteArray data = ReadWholeFile(fileName);
    DecodeBmp(data, *this);
}

void TBitmap::SaveToFile(const QString& fileName) const
{
    WriteWholeFile(fileName, EncodeBmp24(*this));
}

QImage TBitmap::AsQImage() const
{
    if (Empty())
        return QImage();
    // Bytes R, G, B, 0 in memory: the RGBX layout, whose fourth byte Qt ignores.
    return QImage(reinterpret_cast<const uchar*>(Bits()), width_, height_,
                  static_cast<qsizetype>(width_) * 4, QImage::Format_RGBX8888);
}
