#include "ops/operation_table.h"

#include "ops/geometry.h"
#include "ops/point_colour.h"

namespace {

template <int kind>
SpanKernel PointColour(const OperationArguments& arguments)
{
    return PointColourOperation(kind, arguments);
}

ImageOperation Point(const char* handler, const char* label, SpanKernel (*kernel)(const OperationArguments&),
                     OperationDialog dialog = OperationDialog::None,
                     QString (*check)(const QStringList&, OperationArguments&) = nullptr)
{
    ImageOperation operation{handler, label, dialog, check};
    operation.Span = kernel;
    return operation;
}

template <int kind>
RasterKernel Geometry(const OperationArguments&)
{
    return GeometryOperation(kind);
}

ImageOperation WholeRaster(const char* handler, const char* label, RasterKernel (*kernel)(const OperationArguments&))
{
    ImageOperation operation{handler, label};
    operation.Raster = kernel;
    return operation;
}

}  // namespace

const std::vector<ImageOperation>& ImageOperations()
{
    static const std::vector<ImageOperation> operations = {
        Point("N10", "最大值灰化", PointColour<MaxGrey>),
        Point("N11", "平均值灰化", PointColour<AverageGrey>),
        Point("N12", "加权平均灰化", PointColour<WeightedGrey>, OperationDialog::WeightedGrey, CheckGreyWeights),
        Point("N41", "色彩系统灰化", PointColour<YiqGrey>),
        Point("N14", "调整对比度", PointColour<Contrast>, OperationDialog::Contrast, CheckContrast),
        Point("N21", "调整亮度", PointColour<Brightness>, OperationDialog::Brightness, CheckBrightness),
        Point("N31", "图像反相", PointColour<Invert>),
        // Geometry and clearing
        WholeRaster("N1801", "180°旋转", Geometry<Rotate180>),
        WholeRaster("N56", "水平翻转", Geometry<FlipHorizontal>),
        WholeRaster("N57", "垂直翻转", Geometry<FlipVertical>),
        Point("N50", "清除图像", ClearSelection),
        WholeRaster("N52", "清除图像", ClearWholePicture),
    };
    return operations;
}

const ImageOperation* FindOperation(const QString& handler)
{
    for (const ImageOperation& operation : ImageOperations())
        if (handler == operation.Handler)
            return &operation;
    return nullptr;
}
