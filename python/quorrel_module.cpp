// The quorrel module: the program's picture files, image operations and
// history on NumPy arrays, with the same pixels as the program and the
// command line. Every kernel and every file runs without Python's lock, so
// that threads can work on several pictures at once.
#include "ops/histogram.h"
#include "ops/operation_table.h"
#include "python/operation_calls.h"
#include "python/picture.h"
#include "python/pixel_arrays.h"
#include "python/python_messages.h"
#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/picture_file.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace py = pybind11;

namespace {

const char* const ModuleDoc =
    "QuorrelShop 的图像操作：在 NumPy 数组上得到与程序和 quorrelshop-batch 完全相同的像素。\n"
    "\n"
    "图像是形状为 (高, 宽, 3)、元素类型为 uint8 的数组，依次为红、绿、蓝。\n"
    "每个操作都是一个函数（名字与 quorrelshop-batch 相同，连字符换成下划线），\n"
    "返回新的数组；Picture 保留历史，可以撤销和重做。";

// The help of read and write, their formats taken from the format table.
std::string ReadDoc()
{
    // The format list is filled in from the format table when the module is defined, not written
    // into the help text.
    return QString("read(path)\n--\n\n"
                   "读取%1文件（按文件开头的字节区分），返回 (高, 宽, 3) 的uint8数组；\n"
                   "带透明度的图像按白色背景合成。文件无法读取或解码时引发 OSError。")
        .arg(ReadFormatNames())
        .toStdString();
}

std::string WriteDoc()
{
    QStringList written;
    // Each written format becomes one clause: its extensions, each with a dot and joined, then its
    // name.
    for (const PictureFormat* format : WrittenFormats())
        written << "." + format->Extensions.join("、.") + " 写" + format->Name;
    return QString("write(path, array, quality=%1, level=%2)\n--\n\n"
                   "按名字的扩展名写出图像：%3；没有扩展名时写24位BMP文件，其他扩展名引发 OSError。\n"
                   "quality：JPEG文件的质量，1到100；level：PNG文件的压缩级别，0（不压缩）到9（最小）。\n"
                   "新文件写完之后才替换已有的文件；无法写入时引发 OSError，已有的文件保持不变。")
        .arg(DefaultJpegQuality)
        .arg(DefaultPngLevel)
        .arg(written.join("，"))
        .toStdString();
}

const char* const PictureDoc =
    "Picture(array)\n\n"
    "一幅图像及其历史（最近九个状态），如同程序的文档窗口；数组被复制。";

const char* const ApplyDoc =
    "apply(name, *params, select=None, **named)\n--\n\n"
    "执行名为 name 的操作（quorrelshop-batch 的名字，或换成下划线的名字），\n"
    "结果成为新的当前状态。参数同相应的函数。二值化返回它的阈值，其余操作返回 None。";

// A path as Python gives it (text, bytes or a path object) as the
// program's file name.
QString FileName(py::handle path)
{
    // os.fsdecode turns str, bytes or a path object into str and raises TypeError for anything
    // else. It calls Python, so it must run while the lock is held.
    return QString::fromStdString(py::str(py::module_::import("os").attr("fsdecode")(path)));
}

// Python objects are made and dropped only while the lock is held: the
// unlocked parts touch plain memory alone.
py::array_t<std::uint8_t> PixelsOf(const Picture& picture)
{
    // The array is made while the lock is held. Only the copy into its memory runs unlocked, and
    // the local reference keeps that memory alive throughout.
    py::array_t<std::uint8_t> pixels = NewPictureArray(picture.Width(), picture.Height());
    std::uint8_t* rgb = pixels.mutable_data();
    {
        py::gil_scoped_release unlocked;
        picture.CopyPixels(rgb);
    }
    return pixels;
}

std::unique_ptr<Picture> NewPicture(const PictureArray& array)
{
    // The whole body runs unlocked, so it may touch only the array's pixel memory, which the
    // caller's PictureArray keeps alive. The pixels are copied into bitmap, so later changes to
    // the array do not reach the Picture.
    py::gil_scoped_release unlocked;
    TBitmap bitmap;
    CopyRgbToBitmap(array.View(), bitmap);
    return std::make_unique<Picture>(bitmap);
}

std::unique_ptr<Picture> ReadPicture(py::handle path)
{
    // The file name is converted before the lock is released, because the conversion calls Python.
    const QString fileName = FileName(path);
    py::gil_scoped_release unlocked;
    TBitmap bitmap;
    ReadPictureFile(fileName, bitmap);
    return std::make_unique<Picture>(bitmap);
}

// Reading runs in two unlocked phases around the array's creation. The array needs the lock and
// can only be sized after decoding, so a file that fails to read raises before any array exists.
py::array_t<std::uint8_t> Read(py::handle path)
{
    const QString fileName = FileName(path);
    TBitmap bitmap;
    {
        py::gil_scoped_release unlocked;
        ReadPictureFile(fileName, bitmap);
    }
    py::array_t<std::uint8_t> pixels = NewPictureArray(bitmap.Width(), bitmap.Height());
    std::uint8_t* rgb = pixels.mutable_data();
    {
        py::gil_scoped_release unlocked;
        CopyBitmapToRgb(bitmap, rgb);
    }
    return pixels;
}

// Both bounds are inclusive. For example, quality=0 against 1..100 raises ValueError, while
// level=9 against 0..9 passes.
int InRange(const char* parameter, int value, int lowest, int highest)
{
    if (value < lowest || value > highest)
        throw py::value_error(
            WithFullStop(Messages::PythonNumberOutOfRange(parameter, lowest, highest, QString::number(value)))
                .toStdString());
    return value;
}

PictureWriteOptions WriteOptions(int quality, int level)
{
    PictureWriteOptions options;
    options.JpegQuality = InRange("quality", quality, 1, 100);
    options.PngLevel = InRange("level", level, 0, 9);
    return options;
}

void Write(py::handle path, py::handle array, int quality, int level)
{
    const QString fileName = FileName(path);
    const PictureArray picture(array);
    // Path, array and options are all taken while the lock is held. A refused quality or level
    // therefore raises before any file is written.
    const PictureWriteOptions options = WriteOptions(quality, level);
    {
        py::gil_scoped_release unlocked;
        TBitmap bitmap;
        CopyRgbToBitmap(picture.View(), bitmap);
        WritePictureFile(fileName, bitmap, options);
    }
}

// The call is already bound, so the kernel touches no Python objects and can run without the lock.
OperationResults Run(Picture& picture, const OperationCall& call)
{
    py::gil_scoped_release unlocked;
    return picture.Apply(call);
}

py::object Apply(Picture& picture, const std::string& name, const py::args& params, const py::kwargs& named)
{
    // The offset is 0 because every positional argument belongs to the operation. The module's
    // per-operation functions start at 1, past the array.
    const OperationCall call = BindOperationCall(OperationNamed(name), name, params, 0, named);
    const OperationResults results = Run(picture, call);
    // Only an operation whose result is the binarisation threshold returns a value, as a Python
    // int. Every other operation gives None.
    if (call.Operation->Results == ResultDialog::BinarisationThreshold)
        return py::int_(results.BinaryThreshold);
    return py::none();
}

const char* const HistogramDoc =
    "histogram(array, select=None)\n--\n\n"
    "图像的直方图：形状为 (4, 256)、元素类型为 uint64 的数组，各行依次为灰度、红、绿、蓝，\n"
    "第 v 列是该值为 v 的像素数。灰度与二值化相同：灰色保持其值，其他颜色取色彩系统变换的亮度。\n"
    "select=(左, 上, 右, 下)：只数这个矩形之内的像素（像素边界，含两端）。";

py::array_t<std::uint64_t> Histogram(py::handle array, py::handle select)
{
    const PictureArray picture(array);
    // select is parsed while the lock is held; None gives no region.
    const std::optional<TSelection> region = SelectionOf(select);
    // The array is row-major with 256 columns. Copying each channel's counts in turn therefore
    // fills one row per channel, in the order CountChannelLevels returns them.
    py::array_t<std::uint64_t> counts(std::vector<py::ssize_t>{HistogramChannelCount, 256});
    std::uint64_t* out = counts.mutable_data();
    {
        py::gil_scoped_release unlocked;
        TBitmap bitmap;
        CopyRgbToBitmap(picture.View(), bitmap);
        const ChannelHistograms histograms =
            CountChannelLevels(bitmap, region.value_or(TSelection{0, 0, bitmap.Width() - 1, bitmap.Height() - 1}));
        for (const LevelCounts& channel : histograms)
            out = std::copy(channel.begin(), channel.end(), out);
    }
    return counts;
}

// What help() shows for an operation's function, after its signature.
std::string FunctionDescription(const ImageOperation& operation)
{
    QString description =
        QString("%1：返回新的数组，原数组不变。\n与 quorrelshop-batch 的 %2").arg(operation.Label, operation.BatchName);
    // When Check is set, the batch name and its parameters are joined by "="; otherwise they
    // follow each other directly.
    if (operation.BatchParameters)
        description += (operation.Check ? "=" : "") + QString(operation.BatchParameters);
    // Operations with no parameters get the shorter sentence. The others say that missing
    // parameters take the dialog's defaults.
    description += operation.Parameters.empty() ? "相同。\n" : "相同；参数依次或按名字给出，未给出的取对话框的默认值。\n";
    description += operation.WholePicture ? "select=(左, 上, 右, 下)：不限制它，它总是处理整幅图像。"
                                          : "select=(左, 上, 右, 下)：只处理这个矩形之内（像素边界，含两端）。";
    if (operation.UsesBackground)
        description += "\nbackground=(红, 绿, 蓝)：背景色，默认白色。";
    return description.toStdString();
}

// The function of one operation: the operation on a copy of the array, as
// the one step of a fresh picture.
void DefineOperationFunction(py::module_& module, const ImageOperation& operation)
{
    const std::string name = PythonName(operation);
    const std::string doc =
        name + "(array, /, " + ParameterSignature(operation) + ")\n--\n\n" + FunctionDescription(operation);
    module.def(
        name.c_str(),
        [&operation, name](const py::args& args, const py::kwargs& named) {
            if (args.size() == 0)
                throw py::type_error(
                    WithFullStop(Messages::PythonNeedsArray(QString::fromStdString(name))).toStdString());
            // The array is checked before the arguments are bound, so a bad array is reported
            // first.
            const PictureArray array(args[0]);
            const OperationCall call = BindOperationCall(operation, name, args, 1, named);
            // Each call works on a fresh Picture built from a copy, so the caller's array never
            // changes. The picture and its history are dropped on return.
            const std::unique_ptr<Picture> picture = NewPicture(array);
            Run(*picture, call);
            return PixelsOf(*picture);
        },
        doc.c_str());
}

// Files that cannot be read, decoded or written raise OSError, memory that
// runs out MemoryError, with the program's messages.
void TranslateErrors(std::exception_ptr error)
{
    // Exceptions of other types are not caught here and leave this function. That lets pybind11 go
    // on to its own translations.
    try {
        // A null pointer has nothing to rethrow, so no Python error is set.
        if (error)
            std::rethrow_exception(error);
    } catch (const PlatformError& fileError) {
        // PyErr_SetString expects UTF-8, hence the conversion of the program's message.
        PyErr_SetString(PyExc_OSError, WithFullStop(fileError.Message()).toUtf8().constData());
    } catch (const std::bad_alloc&) {
        PyErr_SetString(PyExc_MemoryError, WithFullStop(Messages::OutOfMemory()).toUtf8().constData());
    }
}

}  // namespace

PYBIND11_MODULE(quorrel, module)
{
    // Each docstring starts with its own signature, which Python's
    // introspection reads.
    py::options options;
    options.disable_function_signatures();
    module.doc() = ModuleDoc;
    module.attr("__version__") = QUORREL_VERSION;
    py::register_exception_translator(TranslateErrors);

    module.def("read", &Read, ReadDoc().c_str());
    // select defaults to None, which counts the whole picture.
    module.def("histogram", &Histogram, py::arg("array"), py::arg("select") = py::none(), HistogramDoc);
    module.def("write", &Write, py::arg("path"), py::arg("array"), py::arg("quality") = DefaultJpegQuality,
               py::arg("level") = DefaultPngLevel, WriteDoc().c_str());

    // The constructor returns a unique_ptr, whose Picture pybind11 then owns for the Python
    // object's lifetime.
    py::class_<Picture>(module, "Picture", PictureDoc)
        .def(py::init([](py::handle array) { return NewPicture(PictureArray(array)); }), py::arg("array"),
             "__init__(self, array)\n--\n\n")
        .def_static("read", &ReadPicture, py::arg("path"),
                    "read(path)\n--\n\n读取图像文件（格式同 quorrel.read），成为只有“打开”一个状态的 Picture，不经过数组。")
        .def("write", [](const Picture& picture, py::handle path, int quality, int level) {
            // The file name and options are taken while the lock is held; only the encoding and
            // writing run unlocked.
            const QString fileName = FileName(path);
            const PictureWriteOptions options = WriteOptions(quality, level);
            py::gil_scoped_release unlocked;
            picture.Write(fileName, options);
        }, py::arg("path"), py::arg("quality") = DefaultJpegQuality, py::arg("level") = DefaultPngLevel,
           "write(path, quality=90, level=1)\n--\n\n写出当前状态，与 quorrel.write(path, picture.pixels, ...) 写出的文件相同，不经过数组。")
        .def("apply", &Apply, py::arg("name"), ApplyDoc)
        .def("undo", [](Picture& picture) {
            py::gil_scoped_release unlocked;
            // The bool result becomes Python's True or False.
            return picture.Undo();
        }, "undo()\n--\n\n回到前一个状态；已是最早的状态时返回 False。")
        .def("redo", [](Picture& picture) {
            py::gil_scoped_release unlocked;
            return picture.Redo();
        }, "redo()\n--\n\n前进到后一个状态；已是最新的状态时返回 False。")
        .def_property_readonly("history", [](const Picture& picture) {
            QStringList labels;
            {
                py::gil_scoped_release unlocked;
                // The labels are gathered unlocked. They are turned into Python strings only after
                // the lock is taken back at the end of this block.
                labels = picture.HistoryLabels();
            }
            py::list list;
            for (const QString& label : labels)
                list.append(py::str(label.toStdString()));
            return list;
        }, "保留的状态的名称，最早的在前。")
        .def_property_readonly("current", [](const Picture& picture) {
            py::gil_scoped_release unlocked;
            // The result is an index into the list returned by history.
            return picture.CurrentState();
        }, "当前显示的状态在 history 中的位置。")
        .def_property_readonly("pixels", &PixelsOf, "当前状态的像素：新的 (高, 宽, 3) uint8数组。");

    py::list names;
    for (const ImageOperation& operation : ImageOperations()) {
        // An operation without a batch name gets no function and does not appear in OPERATIONS.
        if (!operation.BatchName)
            continue;
        names.append(operation.BatchName);
        DefineOperationFunction(module, operation);
    }
    // OPERATIONS is a tuple, so Python code cannot change the list of names.
    module.attr("OPERATIONS") = py::tuple(names);
}
