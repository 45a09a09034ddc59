/*
 * Converts between NumPy byte arrays and rasters. PictureArray checks an incoming object and
 * records a view of its bytes with strides, and CopyRgbToBitmap reads that view into a raster.
 * CopyBitmapToRgb writes a raster's pixels into packed bytes. NewPictureArray makes the array they
 * go into, its bytes held in a PixelBuffer that the array owns.
 */
#include "python/pixel_arrays.h"

#include "python/python_messages.h"
#include "raster/exceptions.h"
#include "python/python_messages.h"
#include "raster/messages.h"
#include "raster/picture_limits.h"
#include "raster/pixel_buffer.h"

#include <memory>

namespace py = pybind11;

namespace {

QString TextOf(py::handle object) { return QString::fromStdString(py::str(object)); }

// Steps of a packed row of R, G, B bytes, known when compiling, so that its
// copy is one simple loop.
struct PackedSteps {
    // As constants, a packed row's steps let the compiler turn the copy into a plain byte walk.
    static constexpr std::ptrdiff_t Pixel = 3;
    static constexpr std::ptrdiff_t Channel = 1;
};
struct AnySteps {
    std::ptrdiff_t Pixel;
    std::ptrdiff_t Channel;
};

template <class Steps>
void ReadRow(const std::uint8_t* row, Steps steps, int width, TColor* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* pixel = row + x * steps.Pixel;
        // Red, green and blue sit at 0, one and two channel steps from the pixel's first byte.
        out[x] = PackColor(pixel[0], pixel[steps.Channel], pixel[2 * steps.Channel]);
    }
}

}  // namespace

// ensure gives an empty object, not an exception, for anything NumPy cannot make into an array.
PictureArray::PictureArray(py::handle object) : array_(py::array::ensure(object))
{
    if (!array_)
        throw py::type_error(WithFullStop(Messages::PythonNotAnArray(TextOf(py::type::of(object).attr("__name__")))).toStdString());
    const py::dtype type = array_.dtype();
    // Only unsigned one-byte elements, that is uint8, pass; int8 has kind 'i' and is refused.
    if (type.kind() != 'u' || type.itemsize() != 1)
        throw py::type_error(WithFullStop(Messages::PythonArrayElementType(TextOf(type))).toStdString());
    if (array_.ndim() != 3 || array_.shape(2) != 3)
        throw py::value_error(WithFullStop(Messages::PythonArrayShape(TextOf(array_.attr("shape")))).toStdString());
    try {
        // The array's shape is (height, width, 3), so width is the second dimension.
        CheckPictureSize(array_.shape(1), array_.shape(0));
    } catch (const PictureError& error) {
        throw py::value_error(WithFullStop(error.Message()).toStdString());
    }
    view_.First = static_cast<const std::uint8_t*>(array_.data());
    view_.Width = static_cast<int>(array_.shape(1));
    view_.Height = static_cast<int>(array_.shape(0));
    // NumPy strides are in bytes and may be negative, as in a reversed view, which the signed
    // steps carry.
    view_.RowStep = array_.strides(0);
    view_.PixelStep = array_.strides(1);
    view_.ChannelStep = array_.strides(2);
}

void CopyRgbToBitmap(const RgbView& view, TBitmap& bitmap)
{
    bitmap.SetSize(view.Width, view.Height);
    TColor* out = bitmap.OverwriteBits();
    // A C-contiguous (H, W, 3) uint8 array has pixel step 3 and channel step 1. The row step may
    // differ, as in a slice of columns, and still take the fast path.
    const bool packed = view.PixelStep == PackedSteps::Pixel && view.ChannelStep == PackedSteps::Channel;
    // out moves by Width per row, since the raster's rows follow one another Width pixels apart.
    for (int y = 0; y < view.Height; ++y, out += view.Width) {
        const std::uint8_t* row = view.First + y * view.RowStep;
        if (packed)
            ReadRow(row, PackedSteps{}, view.Width, out);
        else
            ReadRow(row, AnySteps{view.PixelStep, view.ChannelStep}, view.Width, out);
    }
}

void CopyBitmapToRgb(const TBitmap& bitmap, std::uint8_t* rgb)
{
    const TColor* in = bitmap.Bits();
    // Width times height is taken in size_t so that a large picture's count cannot overflow int.
    const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
    for (std::size_t i = 0; i < count; ++i, rgb += 3) {
        rgb[0] = static_cast<std::uint8_t>(RedOf(in[i]));
        rgb[1] = static_cast<std::uint8_t>(GreenOf(in[i]));
        rgb[2] = static_cast<std::uint8_t>(BlueOf(in[i]));
    }
}

py::array_t<std::uint8_t> NewPictureArray(int width, int height)
{
    // The bytes come in a raster's block rather than from NumPy's heap: a
    // large one is mapped in huge pages, which a process that has not yet
    // held pictures of this size fills with far fewer faults.
    const py::ssize_t rowBytes = static_cast<py::ssize_t>(width) * 3;
    // The byte total is rounded up to whole four-byte units: a 3 by 1 picture's 9 bytes ask for 3
    // units.
    auto block = std::make_unique<PixelBuffer>((rowBytes * height + 3) / 4);
    auto* bytes = reinterpret_cast<std::uint8_t*>(block->Data());
    const py::capsule owner(block.get(), [](void* released) { delete static_cast<PixelBuffer*>(released); });
    // Ownership passes to the capsule only after it is made, so a throw while making it still
    // frees the block.
    block.release();
    // Strides (width*3, 3, 1) make the array C-contiguous, and the capsule frees the block when
    // NumPy drops the array.
    return py::array_t<std::uint8_t>({static_cast<py::ssize_t>(height), static_cast<py::ssize_t>(width),
                                      static_cast<py::ssize_t>(3)},
                                     {rowBytes, static_cast<py::ssize_t>(3), static_cast<py::ssize_t>(1)}, bytes,
                                     owner);
}
