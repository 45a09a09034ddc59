// Decoding JPEG pictures made here with libjpeg's compressor: colour,
// greyscale, progressive and CMYK, and refusing damaged or oversized files
// while keeping the previous picture.
#include "raster/exceptions.h"
#include "raster/jpeg_image.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct JpegOptions {
    int width = 0;
    int height = 0;
    J_COLOR_SPACE input = JCS_RGB;   // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    J_COLOR_SPACE stored = JCS_YCbCr;
    bool fullChroma = true;          // 1x1 sampling everywhere, so flat blocks stay flat
    bool progressive = false;
    bool adobeMarker = true;         // only for CMYK and YCCK
    bool arithmetic = false;
    int restartInterval = 0;         // in MCUs; 0: no restart markers
};

// Compresses samples (width x height x components, rows top-down) at quality 100.
QByteArray EncodeJpeg(const JpegOptions& o, const std::vector<unsigned char>& samples)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = o.width;
    cinfo.image_height = o.height;
    cinfo.input_components = o.input == JCS_GRAYSCALE ? 1 : o.input == JCS_CMYK ? 4 : 3;
    cinfo.in_color_space = o.input;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, o.stored);
    if (o.input == JCS_CMYK)
        cinfo.write_Adobe_marker = o.adobeMarker;
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (o.fullChroma)
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    if (o.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = o.arithmetic;
    cinfo.restart_interval = static_cast<unsigned>(o.restartInterval);
    jpeg_start_compress(&cinfo, TRUE);
    const int rowBytes = o.width * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray result(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
    std::free(out);
    return result;
}

// A picture of flat 8 x 8 blocks: colourOf(blockX, blockY) gives each
// block's samples (components of them used).
std::vector<unsigned char> Blocks(int width, int height, int components,
                                  const std::function<std::vector<int>(int, int)>& colourOf)
{
    std::vector<unsigned char> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int v : colourOf(x / 8, y / 8))
                samples.push_back(static_cast<unsigned char>(v));
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(width) * height * components);
    return samples;
}

const std::vector<std::vector<int>> Palette = {
    {200, 30, 40}, {20, 180, 60}, {30, 40, 220}, {250, 250, 250}, {0, 0, 0}, {128, 64, 192}};

std::vector<int> BlockColour(int bx, int by) { return Palette[(bx + 2 * by) % Palette.size()]; }

// Checks every pixel against its block's colour within tolerance; the top
// byte must be exactly zero.
void ExpectBlocks(const TJPEGImage& jpeg, int width, int height,
                  const std::function<std::vector<int>(int, int)>& rgbOf, int tolerance)
{
    ASSERT_EQ(jpeg.Width(), width);
    ASSERT_EQ(jpeg.Height(), height);
    int bad = 0;
    for (int y = 0; y < height && bad < 5; ++y)
        for (int x = 0; x < width && bad < 5; ++x) {
            const TColor c = jpeg.Pixels().ScanLine(y)[x];
            const std::vector<int> want = rgbOf(x / 8, y / 8);
            const bool ok = (c >> 24) == 0 && std::abs(RedOf(c) - want[0]) <= tolerance
                            && std::abs(GreenOf(c) - want[1]) <= tolerance
                            && std::abs(BlueOf(c) - want[2]) <= tolerance;
            if (!ok) {
                ++bad;
                ADD_FAILURE() << "pixel " << x << "," << y << " is 0x" << std::hex << c << std::dec << ", want "
                              << want[0] << "," << want[1] << "," << want[2];
            }
        }
}

TEST(JpegDecode, ColourBlocksComeOutAsRgbWithAClearTopByte)
{
    // Sizes that are not multiples of the 8-pixel block, so partial blocks
    // and rows of odd length are covered.
    for (auto [width, height] : {std::pair{32, 16}, std::pair{35, 19}}) {
        SCOPED_TRACE(width);
        const QByteArray file = EncodeJpeg({width, height}, Blocks(width, height, 3, BlockColour));
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(file);
        ExpectBlocks(jpeg, width, height, BlockColour, 3);
    }
}

TEST(JpegDecode, ProgressiveWithSubsampledChroma)
{
    // Chroma at half resolution blends colours next to a block edge, so the
    // blocks are 16 pixels and only their inner 8 x 8 is compared.
    auto colour16 = [](int bx, int by) { return BlockColour(bx / 2, by / 2); };
    JpegOptions o{48, 32};
    o.fullChroma = false;
    o.progressive = true;
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg(o, Blocks(48, 32, 3, colour16)));
    ASSERT_EQ(jpeg.Width(), 48);
    ASSERT_EQ(jpeg.Height(), 32);
    for (int y = 4; y < 32; y += 16)
        for (int x = 4; x < 48; x += 16)
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx) {
                    const TColor c = jpeg.Pixels().ScanLine(y + dy)[x + dx];
                    const std::vector<int> want = BlockColour(x / 16, y / 16);
                    EXPECT_EQ(c >> 24, 0u);
                    EXPECT_NEAR(RedOf(c), want[0], 3) << x + dx << "," << y + dy;
                    EXPECT_NEAR(GreenOf(c), want[1], 3) << x + dx << "," << y + dy;
                    EXPECT_NEAR(BlueOf(c), want[2], 3) << x + dx << "," << y + dy;
                }
}

TEST(JpegDecode, GreyscaleBecomesEqualChannels)
{
    const int levels[] = {0, 77, 160, 255, 30};
    auto grey = [&](int bx, int by) { return std::vector<int>{levels[(bx + by) % 5]}; };
    auto asRgb = [&](int bx, int by) { int v = levels[(bx + by) % 5]; return std::vector<int>{v, v, v}; };
    JpegOptions o{24, 16, JCS_GRAYSCALE, JCS_GRAYSCALE};
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg(o, Blocks(24, 16, 1, grey)));
    ExpectBlocks(jpeg, 24, 16, asRgb, 2);
}

// CMYK pictures: ink amounts per block and the colour they should give.
struct CmykCase {
    const char* name;
    J_COLOR_SPACE stored;
    bool adobe;   // Adobe files store each value inverted (255 = no ink)
};

void PrintTo(const CmykCase& c, std::ostream* os) { *os << c.name; }

class JpegCmyk : public ::testing::TestWithParam<CmykCase> {};

TEST_P(JpegCmyk, InkBecomesTheRightColour)
{
    // Ink C, M, Y, K and the expected R, G, B.
    const std::vector<std::vector<int>> ink = {
        {0, 255, 255, 0}, {255, 0, 0, 0}, {0, 0, 0, 128}, {0, 0, 0, 0}, {0, 0, 255, 0}};
    const std::vector<std::vector<int>> rgb = {
        {255, 0, 0}, {0, 255, 255}, {127, 127, 127}, {255, 255, 255}, {255, 255, 0}};
    const CmykCase& c = GetParam();
    auto stored = [&](int bx, int by) {
        std::vector<int> v = ink[(bx + by) % ink.size()];
        if (c.adobe)
            for (int& s : v)
                s = 255 - s;
        return v;
    };
    JpegOptions o{40, 16, JCS_CMYK, c.stored};
    o.adobeMarker = c.adobe;
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg(o, Blocks(40, 16, 4, stored)));
    ExpectBlocks(jpeg, 40, 16, [&](int bx, int by) { return rgb[(bx + by) % rgb.size()]; }, 3);
}

INSTANTIATE_TEST_SUITE_P(JpegKinds, JpegCmyk,
                         ::testing::Values(CmykCase{"AdobeCmyk", JCS_CMYK, true},
                                           CmykCase{"AdobeYcck", JCS_YCCK, true},
                                           CmykCase{"PlainCmyk", JCS_CMYK, false}),
                         [](const ::testing::TestParamInfo<CmykCase>& info) { return std::string(info.param.name); });

// Stray bytes between two segments only draw a warning that is harmless.
TEST(JpegDecode, ToleratesExtraneousBytesBeforeAMarker)
{
    QByteArray file = EncodeJpeg({16, 16}, Blocks(16, 16, 3, BlockColour));
    // The first segment after SOI (JFIF APP0) ends at 4 + its length.
    ASSERT_EQ(static_cast<unsigned char>(file[2]), 0xFF);
    const int app0End = 4 + (static_cast<unsigned char>(file[4]) << 8 | static_cast<unsigned char>(file[5]));
    file.insert(app0End, "xyz", 3);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file);
    ExpectBlocks(jpeg, 16, 16, BlockColour, 3);
}

TEST(JpegFile, LoadFromFileReadsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("picture.jpg");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(EncodeJpeg({24, 8}, Blocks(24, 8, 3, BlockColour)));
    out.close();
    TJPEGImage jpeg;
    jpeg.LoadFromFile(path);
    ExpectBlocks(jpeg, 24, 8, BlockColour, 3);
}

// A picture with detail everywhere, so its scan is long enough to cut.
QByteArray NoisyJpeg(JpegOptions o)
{
    o.width = o.height = 64;
    const int components = o.input == JCS_GRAYSCALE ? 1 : 3;
    std::vector<unsigned char> samples(64 * 64 * components);
    unsigned state = 12345;
    for (auto& s : samples) {
        state = state * 1103515245u + 12345u;
        s = static_cast<unsigned char>(state >> 24);
    }
    return EncodeJpeg(o, samples);
}

QByteArray NoisyJpeg(bool progressive)
{
    JpegOptions o;
    o.progressive = progressive;
    return NoisyJpeg(o);
}

QByteArray WithoutEndMarker(const QByteArray& file)
{
    EXPECT_TRUE(file.endsWith("\xFF\xD9"));
    return file.chopped(2);
}

// Many cameras and cut-short downloads end a file right after its last scan.
// Every pixel is there, so the picture is the same as with the marker.
TEST(JpegDecode, AFileLackingOnlyItsEndMarkerOpensWhole)
{
    JpegOptions progressive, grey, restarts, subsampled;
    progressive.progressive = true;
    grey.input = grey.stored = JCS_GRAYSCALE;
    restarts.restartInterval = 1;
    subsampled.fullChroma = false;
    const std::pair<const char*, JpegOptions> kinds[] = {
        {"baseline", {}}, {"progressive", progressive}, {"greyscale", grey},
        {"restart markers", restarts}, {"subsampled chroma", subsampled}};
    for (const auto& [name, options] : kinds) {
        SCOPED_TRACE(name);
        const QByteArray whole = NoisyJpeg(options);
        TJPEGImage complete, unfinished;
        complete.LoadFromBytes(whole);
        unfinished.LoadFromBytes(WithoutEndMarker(whole));
        EXPECT_EQ(unfinished.Width(), 64);
        EXPECT_EQ(unfinished.Height(), 64);
        for (int y = 0; y < 64; ++y)
            ASSERT_EQ(std::memcmp(unfinished.Pixels().ScanLine(y), complete.Pixels().ScanLine(y), 64 * sizeof(TColor)), 0)
                << "row " << y;
    }
}

// Offset of the data of the first segment with marker `code`, walking the
// segments from the start (past the length field, so at the first field).
int SegmentData(const QByteArray& file, unsigned char code)
{
    auto at = [&](int i) { return static_cast<unsigned char>(file[i]); };
    for (int i = 2; i + 3 < file.size() && at(i) == 0xFF;) {
        if (at(i + 1) == code)
            return i + 4;
        i += 2 + (at(i + 2) << 8 | at(i + 3));
    }
    return -1;
}

// A greyscale 8 x 8 progressive JPEG, arithmetic coded, whose `scans` scans
// are all empty: the decoder reads zeros for a scan that stops at a marker.
// The scans follow a valid progression (DC first, DC refinements, then each
// AC coefficient alone, first and refined), so nothing but their number is
// wrong; such scans each cost a pass over the whole picture.
QByteArray EmptyScansJpeg(int scans)
{
    QByteArray f("\xFF\xD8", 2);
    auto segment = [&](int marker, const QByteArray& payload) {
        f += char(0xFF);
        f += char(marker);
        f += char((payload.size() + 2) >> 8);
        f += char((payload.size() + 2) & 0xFF);
        f += payload;
    };
    segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));   // quantisation table 0, all ones
    // SOF10: precision 8, height 8, width 8, one component (id 1, 1x1, table 0).
    segment(0xCA, QByteArray("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
    auto scan = [&](int ss, int se, int ah, int al) {
        segment(0xDA, QByteArray("\x01\x01\x00", 3) + char(ss) + char(se) + char(ah << 4 | al));
    };
    int written = 0;
    auto add = [&](int ss, int se, int ah, int al) {
        if (written++ < scans)
            scan(ss, se, ah, al);
    };
    add(0, 0, 0, 13);
    for (int al = 12; al >= 0; --al)
        add(0, 0, al + 1, al);
    for (int k = 1; k < 64; ++k)
        add(k, k, 0, 13);
    for (int k = 1; k < 64; ++k)
        for (int al = 12; al >= 0; --al)
            add(k, k, al + 1, al);
    f += "\xFF\xD9";
    return f;
}

TEST(JpegDecode, ProgressiveFileWithAHundredScansStillDecodes)
{
    // One scan more is refused (see TooManyScans below).
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EmptyScansJpeg(100));
    EXPECT_EQ(jpeg.Width(), 8);
    EXPECT_EQ(jpeg.Height(), 8);
}

struct BadJpeg {
    std::string name;
    std::function<QByteArray()> file;
    std::string messagePart;   // lower case
};

void PrintTo(const BadJpeg& c, std::ostream* os) { *os << c.name; }

std::vector<BadJpeg> BadJpegs()
{
    return {
        {"Empty", [] { return QByteArray(); }, "jpeg文件是空的"},
        {"WrongSignature", [] { return QByteArray("BM\x36\0\0\0\0\0\0\0\x36\0\0\0", 14); }, "无法读取jpeg图像（not a jpeg"},
        {"CutInTheHeader", [] { return NoisyJpeg(false).left(100); }, "无法读取jpeg图像（premature end of jpeg file）"},
        {"CutInTheScan", [] { QByteArray f = NoisyJpeg(false); return f.left(f.size() / 2); }, "无法读取jpeg图像（premature end of jpeg file）"},
        {"CutInAProgressiveScan", [] { QByteArray f = NoisyJpeg(true); return f.left(f.size() * 2 / 3); },
         "无法读取jpeg图像（premature end of jpeg file）"},
        // The end marker and one byte of the scan.
        {"CutAtTheEndOfTheScan", [] { return NoisyJpeg(false).chopped(3); }, "无法读取jpeg图像（premature end of jpeg file）"},
        // Whole scans are missing: the picture is only coarsely refined.
        {"ProgressiveCutBeforeItsLastScan",
         [] {
             const QByteArray f = NoisyJpeg(true);
             return f.left(f.lastIndexOf("\xFF\xDA"));
         },
         "无法读取jpeg图像（premature end of jpeg file）"},
        // Arithmetic-coded data may stop early by design, so a cut cannot be
        // told from a missing end marker there.
        {"ArithmeticCodedWithoutItsEndMarker",
         [] {
             JpegOptions o;
             o.arithmetic = true;
             return WithoutEndMarker(NoisyJpeg(o));
         },
         "无法读取jpeg图像（premature end of jpeg file）"},
        {"MarkerInsideTheScan",
         [] {
             QByteArray f = NoisyJpeg(false);
             const int half = f.size() / 2;
             f[half] = char(0xFF);
             f[half + 1] = char(0xD9);
             return f;
         },
         "无法读取jpeg图像（corrupt"},
        {"AbsurdSize",
         [] {
             QByteArray f = NoisyJpeg(false);
             const int sof = SegmentData(f, 0xC0);   // precision, height, width
             EXPECT_GT(sof, 0);
             for (int at : {sof + 1, sof + 3}) {
                 f[at] = char(60000 >> 8);
                 f[at + 1] = char(60000 & 0xFF);
             }
             return f;
         },
         "图像太大"},
        // Thousands of such scans over a large picture take minutes to read.
        {"TooManyScans", [] { return EmptyScansJpeg(101); }, "扫描超过100次"},
    };
}

class JpegBadInput : public ::testing::TestWithParam<BadJpeg> {};

TEST_P(JpegBadInput, ThrowsAndKeepsThePreviousPicture)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg({16, 8}, Blocks(16, 8, 3, BlockColour)));
    TBitmap before;
    before.Assign(jpeg.Pixels());
    try {
        jpeg.LoadFromBytes(GetParam().file());
        FAIL() << "no error";
    } catch (const PictureError& e) {
        EXPECT_NE(e.Message().toLower().toStdString().find(GetParam().messagePart), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(jpeg.Width(), 16);
    EXPECT_EQ(jpeg.Height(), 8);
    EXPECT_TRUE(jpeg.Pixels().SharesPixelsWith(before));
}

INSTANTIATE_TEST_SUITE_P(JpegDamaged, JpegBadInput, ::testing::ValuesIn(BadJpegs()),
                         [](const ::testing::TestParamInfo<BadJpeg>& info) { return info.param.name; });

TEST(JpegFile, MissingFileThrowsFileErrorNamingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("absent.jpg");
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(EncodeJpeg({8, 8}, Blocks(8, 8, 3, BlockColour)));
    try {
        jpeg.LoadFromFile(path);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.Message().contains("absent.jpg")) << e.what();
    }
    EXPECT_EQ(jpeg.Width(), 8);
}

}  // namespace
