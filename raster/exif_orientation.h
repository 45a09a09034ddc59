#pragma once
// The Exif Orientation of a photo (tag 0x0112): how a camera that stored the
// picture sideways or mirrored says to turn it upright. The values are those
// of the Exif standard:
//   1 as stored              5 mirrored along the diagonal from top left
//   2 mirrored left-right    6 turned a quarter round clockwise
//   3 turned half round      7 mirrored along the diagonal from top right
//   4 mirrored top-bottom    8 turned a quarter round anticlockwise
#include "raster/bitmap.h"

#include <cstddef>

constexpr int OrientationAsStored = 1;

// True for an Exif block: the content of a JPEG APP1 segment that begins
// with "Exif\0\0" (other APP1 segments hold XMP, for one).
bool IsExifBlock(const unsigned char* block, std::size_t size);

// The orientation recorded in an Exif block. A block without the tag, a
// damaged one, and any value outside 1 to 8 give OrientationAsStored.
int ExifOrientation(const unsigned char* block, std::size_t size);

// Turns a picture stored in the given orientation upright; a value outside
// 2 to 8 leaves it as it is. Throws std::bad_alloc when the upright copy
// cannot be allocated, leaving the picture unchanged.
void TurnUpright(TBitmap& picture, int orientation);
