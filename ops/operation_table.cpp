/*
 * Builds the fixed table of image operations, in menu order, and looks entries up by menu handler.
 * Each entry is made by Entry, which fills the common fields and picks the kernel slot from the
 * kernel's type. Small wrappers then set the selection, background and whole-picture flags. The
 * table is a function-local static built on first use, so the pointers FindOperation returns stay
 * valid for the rest of the program.
 */
#include "ops/operation_table.h"

#include "ops/binarisation.h"
#include "ops/diffusion.h"
#include "ops/geometry.h"
#include "ops/gradient.h"
#include "ops/neighbourhood.h"
#include "ops/point_colour.h"
#include "ops/pseudo_colour.h"

#include <utility>

namespace {

using Check = QString (*)(const QStringList&, OperationArguments&);

// The operation's name on the command line and, for its help, its parameters
// with what they mean.
struct Batch {
    const char* name;
    const char* parameters = nullptr;
};

// Overload resolution on the kernel pointer's return type picks which of the three slots is set.
// The other two keep their null defaults, so each entry has exactly one kernel.
void SetKernel(ImageOperation& operation, SpanKernel (*kernel)(const OperationArguments&)) { operation.Span = kernel; }
void SetKernel(ImageOperation& operation, NeighbourhoodKernel (*kernel)(const OperationArguments&))
{
    operation.Neighbourhood = kernel;
}
void SetKernel(ImageOperation& operation, RasterKernel (*kernel)(const OperationArguments&))
{
    operation.Raster = kernel;
}

// One entry of the table; the kernel's form follows from its type.
constexpr bool NeedsSelection = true;

// Kernel is deduced from the function pointer passed in, so one template covers all three forms.
// To pass needsSelection, a caller must spell out every default before it, as the N50 entry does.
template <class Kernel>
ImageOperation Entry(const char* handler, const char* label, Kernel (*kernel)(const OperationArguments&), Batch batch,
                     OperationDialog dialog = OperationDialog::None, Check check = nullptr,
                     std::vector<OperationParameter> parameters = {}, ResultDialog results = ResultDialog::None,
                     bool needsSelection = false)
{
    // Aggregate initialisation fills Handler, Label, Dialog, Check and Parameters in declaration
    // order, and the remaining members keep their defaults. Reordering ImageOperation's first five
    // members would silently misassign these.
    ImageOperation operation{handler, label, dialog, check, std::move(parameters)};
    SetKernel(operation, kernel);
    operation.BatchName = batch.name;
    operation.BatchParameters = batch.parameters;
    operation.Results = results;
    operation.NeedsSelection = needsSelection;
    return operation;
}

// Takes the entry by value and returns it with one flag set, so wrappers nest around Entry. N52,
// for example, gets EndsSelection, then UsesBackground, then WholePicture.
ImageOperation EndingSelection(ImageOperation operation)
{
    operation.EndsSelection = true;
    return operation;
}

ImageOperation UsingBackground(ImageOperation operation)
{
    operation.UsesBackground = true;
    return operation;
}

ImageOperation OnWholePicture(ImageOperation operation)
{
    operation.WholePicture = true;
    return operation;
}

// A plain function pointer cannot carry the kind, so each kind gets its own instantiation with the
// kind fixed at compile time. Geometry ignores the arguments; the other wrappers pass them
// through.
template <int kind>
RasterKernel Geometry(const OperationArguments&)
{
    return GeometryOperation(kind);
}

template <int kind>
SpanKernel PointColour(const OperationArguments& arguments)
{
    return PointColourOperation(kind, arguments);
}

template <int kind>
SpanKernel PseudoColour(const OperationArguments& arguments)
{
    return PseudoColourOperation(kind, arguments);
}

template <int kind>
NeighbourhoodKernel Filter(const OperationArguments& arguments)
{
    return NeighbourhoodOperation(kind, arguments);
}

template <int kind>
NeighbourhoodKernel Gradient(const OperationArguments& arguments)
{
    return GradientOperation(kind, arguments);
}

}  // namespace

const std::vector<ImageOperation>& ImageOperations()
{
    // Initialised once, on the first call; C++ makes that initialisation thread-safe. Handlers are
    // unique across the entries, while the two clearing entries share one history label.
    static const std::vector<ImageOperation> operations = {
        // 编辑
        UsingBackground(Entry("N50", "清除图像", ClearSelection, {"delete", "（需要 --select；选区变为背景色）"},
                              OperationDialog::None, nullptr, {}, ResultDialog::None, NeedsSelection)),
        OnWholePicture(UsingBackground(EndingSelection(Entry("N52", "清除图像", ClearWholePicture, {"clear"})))),
        // 图像
        OnWholePicture(Entry("N1801", "180°旋转", Geometry<Rotate180>, {"rotate180"})),
        OnWholePicture(Entry("N56", "水平翻转", Geometry<FlipHorizontal>, {"flip-h"})),
        OnWholePicture(Entry("N57", "垂直翻转", Geometry<FlipVertical>, {"flip-v"})),
        // 颜色处理
        Entry("N10", "最大值灰化", PointColour<MaxGrey>, {"max-grey"}),
        Entry("N11", "平均值灰化", PointColour<AverageGrey>, {"average-grey"}),
        Entry("N12", "加权平均灰化", PointColour<WeightedGrey>,
              {"weighted-grey", "WR,WG,WB（三个权重，其和在0.99到1.01之间）"},
              OperationDialog::WeightedGrey, CheckGreyWeights, {{"wr", "0.30"}, {"wg", "0.30"}, {"wb", "0.40"}}),
        Entry("N41", "色彩系统灰化", PointColour<YiqGrey>, {"yiq-grey"}),
        Entry("N14", "调整对比度", PointColour<Contrast>,
              {"contrast", "A,B（系数A大于0且不超过10，偏移B从-255到255）"},
              OperationDialog::Contrast, CheckContrast, {{"a", "1.0"}, {"b", "0"}}),
        Entry("N21", "调整亮度", PointColour<Brightness>, {"brightness", "B（偏移，从-255到255）"},
              OperationDialog::Brightness, CheckBrightness, {{"b", "0"}}),
        Entry("N31", "图像反相", PointColour<Invert>, {"invert"}),
        // 图像增强
        Entry("N20", "邻域平滑", Filter<NeighbourhoodSmoothing>,
              {"smooth", "W,V1,V2,...（宽度3或4，然后逐行给出W × W个从-10到10的值）"},
              OperationDialog::SmoothingTemplate, CheckSmoothingTemplate,
              {{"template", "3,1,1,1,1,1,1,1,1,1", ParameterForm::Template}}),
        Entry("N22", "边界查找", Filter<EdgeFinding>, {"edges"}),
        Entry("N24", "Robert梯度锐化", Gradient<RobertsGradient>, {"roberts", "THRESHOLD（0到200）"},
              OperationDialog::GradientThreshold, CheckGradientThreshold, {{"threshold", "10"}}),
        Entry("N25", "拉普拉斯锐化", Filter<LaplacianSharpening>, {"laplacian", "TEMPLATE（模板，1或2）"},
              OperationDialog::SharpeningTemplate, CheckSharpeningTemplate, {{"template", "1"}}),
        Entry("N27", "红色饱和化", PseudoColour<RedSaturation>, {"red"}),
        Entry("N28", "绿色饱和化", PseudoColour<GreenSaturation>, {"green"}),
        Entry("N29", "蓝色饱和化", PseudoColour<BlueSaturation>, {"blue"}),
        Entry("N30", "黄色饱和化", PseudoColour<YellowSaturation>, {"yellow"}),
        Entry("N33", "青色饱和化", PseudoColour<CyanSaturation>, {"cyan"}),
        Entry("N32", "紫色饱和化", PseudoColour<MagentaSaturation>, {"magenta"}),
        Entry("N34", "逆色彩系统变换", PseudoColour<InverseYiq>, {"inverse-yiq"}),
        // 滤镜
        Entry("N36", "霓虹处理", Gradient<Neon>, {"neon"}),
        Entry("N37", "浮雕效果", Filter<Emboss>,
              {"emboss", "DIRECTION,GREY（光照方向从1到8，1为右方，8为右上方；灰度从0到255）"},
              OperationDialog::Emboss, CheckEmboss, {{"direction", "1"}, {"grey", "128"}}),
        Entry("N39", "曝光处理", ApplyExposure,
              {"exposure", "LEVEL（0到255；范围之外的值按128处理，与对话框相同）"}, OperationDialog::Exposure,
              CheckExposure, {{"level", "128"}}),
        Entry("N40", "扩散效果", DiffusionOperation, {"diffusion", "DEGREE（3到20）"}, OperationDialog::DiffusionDegree,
              CheckDiffusionDegree, {{"degree", "5"}}),
        Entry("N42", "柔化处理", Filter<Softening>, {"soften"}),
        Entry("N43", "图像二值化", ApplyBinarisation, {"binarise"}, OperationDialog::None, nullptr, {},
              ResultDialog::BinarisationThreshold),
        // No dialog: the menu's size items set the size, the first ticked at start.
        Entry("N38", "马赛克处理", MosaicOperation, {"mosaic", "SIZE（方块的边长，3、4或5）"},
              OperationDialog::None, CheckMosaicSize, {{"size", "3"}}),
    };
    return operations;
}

const ImageOperation* FindOperation(const QString& handler)
{
    // A linear, case-sensitive exact comparison of each Handler with the text. The first match is
    // returned, and an unknown name such as "N99" gives null.
    for (const ImageOperation& operation : ImageOperations())
        if (handler == operation.Handler)
            return &operation;
    return nullptr;
}

// Every hyphen becomes an underscore: "flip-h" gives "flip_h" and "weighted-grey" gives
// "weighted_grey".
QString PythonFunctionName(const ImageOperation& operation) { return QString(operation.BatchName).replace('-', '_'); }
