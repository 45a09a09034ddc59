#include "ops/operation_table.h"

#include "ops/point_colour.h"

namespace {

template <int kind>
SpanKernel PointColour(const OperationArguments& arguments)
{
    return PointColourOperation(kind, arguments);
}

ImageOperation Point(const char* handler, const char* label, SpanKernel (*kernel)(const OperationArguments&),
                     const char* batchName, OperationDialog dialog = OperationDialog::None,
                     QString (*check)(const QStringList&, OperationArguments&) = nullptr,
                     const char* batchParameters = nullptr)
{
    ImageOperation operation{handler, label, dialog, check};
    operation.Span = kernel;
    operation.BatchName = batchName;
    operation.BatchParameters = batchParameters;
    return operation;
}

}  // namespace

const std::vector<ImageOperation>& ImageOperations()
{
    static const std::vector<ImageOperation> operations = {
        Point("N10", "最大值灰化", PointColour<MaxGrey>, "max-grey"),
        Point("N11", "平均值灰化", PointColour<AverageGrey>, "average-grey"),
        Point("N12", "加权平均灰化", PointColour<WeightedGrey>, "weighted-grey", OperationDialog::WeightedGrey,
              CheckGreyWeights, "WR,WG,WB: weights whose sum lies between 0.99 and 1.01"),
        Point("N41", "色彩系统灰化", PointColour<YiqGrey>, "yiq-grey"),
        Point("N14", "调整对比度", PointColour<Contrast>, "contrast", OperationDialog::Contrast, CheckContrast,
              "A,B: factor A above 0 and at most 10, offset B from -255 to 255"),
        Point("N21", "调整亮度", PointColour<Brightness>, "brightness", OperationDialog::Brightness, CheckBrightness,
              "B: offset from -255 to 255"),
        Point("N31", "图像反相", PointColour<Invert>, "invert"),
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
