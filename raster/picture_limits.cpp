/*
 * Throws PictureError for a width or height that is not positive, or for a pixel count above
 * MaxPicturePixels.
 */
#include "raster/picture_limits.h"

#include "raster/exceptions.h"
#include "raster/messages.h"

void CheckPictureSize(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        throw PictureError(Messages::InvalidPictureSize(width, height));
    // Each side is bounded first, so their product cannot overflow.
    if (width > MaxPicturePixels || height > MaxPicturePixels
        || width * height > MaxPicturePixels)
        throw PictureError(Messages::PictureTooLarge(width, height, MaxPicturePixels / 1'000'000));
}
