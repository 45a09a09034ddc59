/*
 * Builds a photo-like test JPEG once and times libjpeg-turbo decoding it on its own. PhotoPath
 * draws the picture with MakePhoto, saves it in a temporary folder on the first call and returns
 * the same path after that. TimeLibjpegDecode wraps DecodeWithLibjpeg in SecondsOf.
 * DecodeWithLibjpeg reads the whole file into memory, decodes every scanline into a PixelBuffer or
 * a heap block, and frees both when it returns.
 */
#include "bench/jpeg_reference.h"

#include "bench/bench_support.h"
#include "raster/pixel_buffer.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace bench {

namespace {

// A photo-like picture: broad smooth gradients, a fine woven texture and
// grain, so that it compresses about as well as a camera picture does.
QImage MakePhoto()
{
    QImage photo(PictureWidth, PictureHeight, QImage::Format_RGB32);
    // The fixed seed makes the picture, and so the file's size and decode time, the same on every
    // run.
    std::minstd_rand random(1);
    std::uniform_int_distribution<int> grain(-10, 10);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        const double v = double(y) / photo.height();
        for (int x = 0; x < photo.width(); ++x) {
            const double u = double(x) / photo.width();
            // The texture swings by up to 12 levels either way and, like luma, is shared by the
            // three channels of a pixel; grain / 3 then adds at most 3 either way per channel.
            const double texture = 12 * std::sin(x / 7.0) * std::sin(y / 11.0);
            const int luma = grain(random);
            const auto channel = [&](double smooth) {
                // For example, smooth 140 with texture 12 and luma 10 gives 162, plus up to 3
                // either way, clamped to 0..255.
                return std::clamp(int(smooth + texture) + luma + grain(random) / 3, 0, 255);
            };
            row[x] = qRgb(channel(140 + 70 * std::sin(3 * u + 2 * v)),
                          channel(120 + 60 * std::cos(2 * u - 3 * v)),
                          channel(100 + 80 * std::sin(4 * v + u)));
        }
    }
    return photo;
}

void DecodeWithLibjpeg(const QByteArray& fileName, DecodeTarget target)
{
    std::FILE* file = std::fopen(fileName.constData(), "rb");
    if (!file)
        throw std::runtime_error("cannot open the test JPEG");
    // Seeking to the end gives the file's size, so one allocation and one fread load the whole
    // file.
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    const std::unique_ptr<unsigned char[]> data(new unsigned char[size]);
    const std::size_t read = std::fread(data.get(), 1, size, file);
    std::fclose(file);
    if (read != std::size_t(size))
        throw std::runtime_error("cannot read the test JPEG");

    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);   // the file is known to be good
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.get(), static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // JCS_EXT_RGBX is a libjpeg-turbo colour space with four bytes per pixel, so each row fills
    // stride = width * 4 bytes, matching the four-byte pixels of the target buffer.
    cinfo.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 4;
    const std::size_t pixelCount = std::size_t(cinfo.output_width) * cinfo.output_height;
    std::unique_ptr<unsigned char[]> heap;
    std::unique_ptr<PixelBuffer> mapped;
    unsigned char* pixels;
    // Nothing writes the heap block before libjpeg does, so its page faults fall inside the timed
    // decode; PixelBuffer is sized by the pixel count, not by bytes.
    if (target == DecodeTarget::PlainHeap) {
        heap.reset(new unsigned char[pixelCount * 4]);
        pixels = heap.get();
    } else {
        mapped = std::make_unique<PixelBuffer>(pixelCount);
        pixels = reinterpret_cast<unsigned char*>(mapped->Data());
    }
    // Row pointers into the one buffer let jpeg_read_scanlines write each row in place: for 4000
    // pixels a row, rows lie 16 000 bytes apart.
    std::vector<JSAMPROW> rows(cinfo.output_height);
    for (JDIMENSION y = 0; y < cinfo.output_height; ++y)
        rows[y] = pixels + y * stride;
    // jpeg_read_scanlines may return fewer rows than asked for, so the loop resumes from
    // output_scanline until every row is read.
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline,
                            cinfo.output_height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Nothing reads the decoded pixels, so DoNotOptimize keeps the compiler from dropping the
    // decode before the buffers are freed.
    benchmark::DoNotOptimize(pixels);
}

}  // namespace

const QString& PhotoPath()
{
    // The folder is static, so it and the file in it last until the program exits. The lambda runs
    // on the first call; if the save throws, the next call tries again.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString name = folder.filePath("photo.jpg");
        if (!MakePhoto().save(name, "JPG", 90))
            throw std::runtime_error("cannot write the test JPEG");
        return name;
    }();
    return path;
}

double TimeLibjpegDecode(const QByteArray& fileName, DecodeTarget target)
{
    // The time covers the whole call: the file read, the decode and the frees.
    return SecondsOf([&] { DecodeWithLibjpeg(fileName, target); });
}

}  // namespace bench
