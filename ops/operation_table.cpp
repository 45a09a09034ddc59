#include "ops/operation_table.h"

#include "ops/point_colour.h"
#include "ops/diffusion.h"
#include "ops/gradient.h"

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
NeighbourhoodKernel Gradient(const OperationArguments& arguments)
{
    return GradientOperation(kind, arguments);
}

ImageOperation GradientEntry(const char* handler, const char* label,
                             NeighbourhoodKernel (*kernel)(const OperationArguments&),
                             OperationDialog dialog = OperationDialog::None,
                             QString (*check)(const QStringList&, OperationArguments&) = nullptr)
{
    ImageOperation operation{handler, label, dialog, check};
    operation.Neighbourhood = kernel;
    return operation;
}

ImageOperation DiffusionEntry(const char* handler, const char* label)
{
    ImageOperation operation{handler, label, OperationDialog::DiffusionDegree, CheckDiffusionDegree};
    operation.Raster = DiffusionOperation;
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
        GradientEntry("N24", "Robert梯度锐化", Gradient<RobertsGradient>, OperationDialog::GradientThreshold,
                      CheckGradientThreshold),
        GradientEntry("N36", "霓虹处理", Gradient<Neon>),
        DiffusionEntry("N40", "扩散效果"),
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
