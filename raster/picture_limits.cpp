#include "raster/picture_limits.h"

#include "raster/exceptions.h"

void CheckPictureSize(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        throw PictureError(QString("The picture declares an invalid size of %1 x %2 pixels")
                               .arg(width).arg(height));
    if (width > MaxPicturePixels || height > MaxPicturePixels
        || width * height > MaxPicturePixels)
        throw PictureError(QString("The picture is too large: %1 x %2 pixels; at most %3 megapixels can be opened")
                               .arg(width).arg(height).arg(MaxPicturePixels / 1'000'000));
}
