// The Exif Orientation: reading the tag from an Exif block, trusting nothing
// in a damaged one, and turning a stored picture upright for each of the
// eight values.
#include "raster/exif_orientation.h"
#include "tests/support/exif_block.h"
#include "tests/support/pictures.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Passes the QByteArray's bytes to ExifOrientation as a pointer and a length, so each test can
// build its block with Qt and compare a plain int.
int OrientationOf(const QByteArray& block)
{
    return ExifOrientation(reinterpret_cast<const unsigned char*>(block.constData()), std::size_t(block.size()));
}

// The tag sits between two other entries in each block, so the reader has to walk the directory's
// entries rather than take the first one. The two loops give eight values times two byte orders,
// sixteen blocks in all.
TEST(ExifOrientation, ReadFromTheFirstDirectoryInEitherByteOrder)
{
    const ExifEntry width{0x0100, ExifLong, 1, 4000}, unit{0x0128, ExifShort, 1, 2};
    for (std::uint32_t value = 1; value <= 8; ++value)
        for (bool bigEndian : {false, true}) {
            EXPECT_EQ(OrientationOf(ExifBlock({width, {0x0112, ExifShort, 1, value}, unit}, bigEndian)), int(value))
                << value << (bigEndian ? " MM" : " II");
        }
    EXPECT_EQ(OrientationOf(ExifBlock({{0x0112, ExifShort, 1, 6}}, false, 20)), 6);   // directory further on
    // The same tag stored as a LONG in a big-endian block must still give its value.
    EXPECT_EQ(OrientationOf(ExifBlock({{0x0112, ExifLong, 1, 8}}, true)), 8);         // a LONG, as some write it
}

TEST(ExifOrientation, AnythingUntrustworthyMeansAsStored)
{
    // Each damaged case below changes one thing in a copy of this block. Asserting first that the
    // intact block reads 6 shows that the change alone causes the fallback.
    const QByteArray good = ExifBlock({{0x0112, ExifShort, 1, 6}});
    ASSERT_EQ(OrientationOf(good), 6);
    // From the replacements below, the block starts with a 6-byte header. The byte order follows
    // at offsets 6–7, the magic number at 8, the first directory's offset at 10–13 and its entry
    // count at 14.
    QByteArray wrongMagic = good;
    wrongMagic[8] = 43;
    QByteArray farDirectory = good;
    // Puts 0x7F in one byte of the directory offset, pointing the directory beyond the end of this
    // small block.
    farDirectory[10] = char(0x7F);
    // Some cases would read as 6 if only part of the field were looked at, such as 0x106 and
    // 0x10006. The reader must therefore check the whole value against 1 to 8. The cut at 6 + 9 =
    // 15 bytes keeps only one byte of the two-byte count at 14.
    const struct {
        const char* what;
        QByteArray block;
    } cases[] = {
        {"no tag", ExifBlock({{0x0100, ExifLong, 1, 4000}})},
        {"no entries", ExifBlock({})},
        {"value 0", ExifBlock({{0x0112, ExifShort, 1, 0}})},
        {"value 9", ExifBlock({{0x0112, ExifShort, 1, 9}})},
        {"value 0x106 (6 read in the wrong order)", ExifBlock({{0x0112, ExifShort, 1, 0x106}})},
        {"a long value 0x10006", ExifBlock({{0x0112, ExifLong, 1, 0x10006}})},
        {"a rational", ExifBlock({{0x0112, 5, 1, 6}})},
        {"two values", ExifBlock({{0x0112, ExifShort, 2, 6}})},
        {"cut in the entry", good.left(good.size() - 8)},
        {"cut before the entry count", good.left(6 + 9)},
        {"directory past the end", farDirectory},
        {"directory offset near 4 GB", ExifBlock({{0x0112, ExifShort, 1, 6}}).replace(10, 4, "\xFA\xFF\xFF\xFF")},
        {"more entries than the block holds", QByteArray(good).replace(14, 2, "\xFF\xFF")},
        {"unknown byte order", QByteArray(good).replace(6, 2, "IM")},
        {"not 42", wrongMagic},
        {"the Exif header alone", good.left(6)},
        {"nothing", QByteArray()},
        {"an XMP block", QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41)},
    };
    // Every case must give OrientationAsStored, the same answer as a block without the tag.
    for (const auto& c : cases)
        EXPECT_EQ(OrientationOf(c.block), OrientationAsStored) << c.what;
}

// Orientations 5 to 8 swap width and height, so the 3 x 2 picture comes out 2 x 3. Values 0 and 9
// leave it exactly as stored.
TEST(TurnUpright, EachOrientationAsTheExifStandardDrawsIt)
{
    // Stored:  a b c
    //          d e f
    enum : TColor { a = 0xA, b = 0xB, c = 0xC, d = 0xD, e = 0xE, f = 0xF };
    const struct {
        int orientation;
        int width, height;
        std::vector<TColor> upright;   // row by row
    } cases[] = {
        {1, 3, 2, {a, b, c, d, e, f}},
        {2, 3, 2, {c, b, a, f, e, d}},
        {3, 3, 2, {f, e, d, c, b, a}},
        {4, 3, 2, {d, e, f, a, b, c}},
        {5, 2, 3, {a, d, b, e, c, f}},
        {6, 2, 3, {d, a, e, b, f, c}},
        {7, 2, 3, {f, c, e, b, d, a}},
        {8, 2, 3, {c, f, b, e, a, d}},
        {0, 3, 2, {a, b, c, d, e, f}},
        {9, 3, 2, {a, b, c, d, e, f}},
    };
    for (const auto& t : cases) {
        TBitmap picture;
        // 0xA + x + 3 * y gives each pixel the letter of the drawing above. For example, x = 2, y
        // = 1 gives 0xA + 2 + 3 = 0xF, which is f.
        MakePicture(picture, 3, 2, [](int x, int y) { return TColor(0xA + x + 3 * y); });
        TurnUpright(picture, t.orientation);
        EXPECT_EQ(picture.Width(), t.width) << t.orientation;
        EXPECT_EQ(picture.Height(), t.height) << t.orientation;
        EXPECT_EQ(PixelsOf(picture), t.upright) << t.orientation;
    }
}

// Assign makes copy share the stored pixels. Turning copy by 6 must leave stored unchanged, and
// the 5 x 4 picture becomes 4 wide. Turning by 8 then undoes the quarter turn, so copy's pixels
// match the originals again.
TEST(TurnUpright, LeavesAPictureThatSharesItsPixelsAlone)
{
    TBitmap stored;
    MakeVariedPicture(stored, 5, 4);
    TBitmap copy;
    copy.Assign(stored);
    const std::vector<TColor> before = PixelsOf(stored);
    TurnUpright(copy, 6);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(PixelsOf(stored), before);
    TurnUpright(copy, 8);   // and back
    EXPECT_EQ(PixelsOf(copy), before);
}

}  // namespace
