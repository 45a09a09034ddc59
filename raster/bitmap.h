#pragma once
// A raster: width x height pixels of TColor in one contiguous buffer, rows top
// to bottom. Assign shares the buffer (copy on write): the copies stay one
// buffer until either side is written through a mutable access.
#include "raster/colour.h"
#include "raster/pixel_buffer.h"

#include <QImage>
#include <QString>
#include <memory>

class TCanvas;
class TJPEGImage;

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A size change leaves the content undefined (in practice black). When
    // the pixels cannot be allocated it throws std::bad_alloc and changes
    // nothing.
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    void SetSize(int width, int height);
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Becomes an exact copy of source, sharing its pixels until one side writes.
    void Assign(const TBitmap& source);
    // Takes a decoded JPEG picture's pixels at its size.
    void Assign(const TJPEGImage& source);
    // Exchanges size and pixels with another raster; allocates nothing.
    void Swap(TBitmap& other) noexcept;

    // Reads a BMP file; throws FileError or PictureError and leaves the raster
    // unchanged on failure.
    void LoadFromFile(const QString& fileName);
    // Writes a 24-bit BMP file. The file appears only complete: the data go to
    // a new file beside it that replaces the target once fully written.
    void SaveToFile(const QString& fileName) const;

    TCanvas* Canvas() const { return canvas_.get(); }

    // Read access to the pixels; never copies.
    const TColor* Bits() const { return buffer_ ? buffer_->Data() : nullptr; }
    const TColor* ScanLine(int y) const { return Bits() + static_cast<std::size_t>(y) * width_; }
    // Write access: first gives this raster a buffer of its own (copying the
    // shared pixels) when the buffer is shared.
    TColor* MutableBits()
    {
        if (buffer_ && buffer_.use_count() > 1)
            Detach(true);
        return buffer_ ? buffer_->Data() : nullptr;
    }
    TColor* MutableScanLine(int y) { return MutableBits() + static_cast<std::size_t>(y) * width_; }
    // Write access for a caller that overwrites every pixel: a shared buffer
    // is replaced by a fresh one without copying; an own buffer is reused.
    TColor* OverwriteBits()
    {
        if (buffer_ && buffer_.use_count() > 1)
            Detach(false);
        return buffer_ ? buffer_->Data() : nullptr;
    }

    // Identity and size of the pixel buffer, for measuring what is held.
    const void* BufferId() const { return buffer_.get(); }
    std::size_t BufferBytes() const { return buffer_ ? buffer_->Bytes() : 0; }
    bool SharesPixelsWith(const TBitmap& other) const { return buffer_ && buffer_ == other.buffer_; }

    // The pixels wrapped as a QImage without copying, for painting; valid
    // until the raster is next written or resized.
    QImage AsQImage() const;

private:
    void Detach(bool copyPixels);

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<PixelBuffer> buffer_;
    std::unique_ptr<TCanvas> canvas_;
};
