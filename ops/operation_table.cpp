#include "ops/operation_table.h"

#include "ops/point_colour.h"
#include "ops/binarisation.h"
#include "ops/pseudo_colour.h"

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
SpanKernel PseudoColour(const OperationArguments& arguments)
{
    return PseudoColourOperation(kind, arguments);
}

ImageOperation Binarisation()
{
    ImageOperation operation{"N43", "图像二值化"};
    operation.Raster = ApplyBinarisation;
    operation.Results = ResultDialog::BinarisationThreshold;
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
        Point("N27", "红色饱和化", PseudoColour<RedSaturation>),
        Point("N28", "绿色饱和化", PseudoColour<GreenSaturation>),
        Point("N29", "蓝色饱和化", PseudoColour<BlueSaturation>),
        Point("N30", "黄色饱和化", PseudoColour<YellowSaturation>),
        Point("N33", "青色饱和化", PseudoColour<CyanSaturation>),
        Point("N32", "紫色饱和化", PseudoColour<MagentaSaturation>),
        Point("N34", "逆色彩系统变换", PseudoColour<InverseYiq>),
        Point("N39", "曝光处理", ApplyExposure, OperationDialog::Exposure, CheckExposure),
        Binarisation(),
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
