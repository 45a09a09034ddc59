#pragma once
// A photo-like 4000 x 3000 JPEG file, and libjpeg-turbo decoding it on its
// own, as the yardstick of opening it.
#include <QByteArray>
#include <QString>

namespace bench {

// The picture saved once as a quality 90 JPEG (4:2:0) in a temporary folder.
const QString& PhotoPath();

// Where libjpeg alone decodes to: a PixelBuffer, as the program's rasters
// are, or a plain heap block, whose 4 KB pages are faulted in one by one by
// the first write.
enum class DecodeTarget { PixelBuffer, PlainHeap };

// Seconds for one decode with libjpeg-turbo alone, used the way the program
// uses it: the whole file read into memory, decoded from there with
// jpeg_mem_src into a fresh RGBX buffer, every scanline written straight into
// place; then all is freed.
double TimeLibjpegDecode(const QByteArray& fileName, DecodeTarget target);

}  // namespace bench
