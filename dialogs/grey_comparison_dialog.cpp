/*
 * Builds a show-only comparison of a sample colour picture with its grey versions made by maximum,
 * average and YIQ weighting, each grey picture grouped with its formula. The constructor lays out
 * the grid first, which sets the picture pointers. It then paints the sample into the original
 * picture and runs the point-colour kernel once per method to fill each grey picture from it.
 */
#include "dialogs/grey_comparison_dialog.h"

#include "dialogs/sample_picture.h"
#include "ops/point_colour.h"
#include "platform/image.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

TImage* MakePicture(QWidget* parent)
{
    auto* picture = new TImage(parent);
    picture->setFixedSize(SamplePictureWidth, SamplePictureHeight);
    return picture;
}

// A group with the method's explanation above its picture.
QGroupBox* MakeMethodGroup(QWidget* parent, const QString& title, const QStringList& lines, TImage*& picture)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    for (const QString& line : lines)
        layout->addWidget(new QLabel(line, group));
    // picture is an out-parameter that sets the caller's member pointer, so the constructor can
    // fill the picture after layout.
    picture = MakePicture(group);
    layout->addWidget(picture);
    return group;
}

// kind chooses the grey method, and the kernel gets default arguments, since these methods take no
// parameters.
void ShowGreyVersion(const TBitmap& sample, int kind, TImage* picture)
{
    TBitmap& grey = picture->Picture();
    // Sizing first matters because the kernel writes width × height pixels into the target; at the
    // sample's 150 × 113 that is 16,950.
    grey.SetSize(sample.Width(), sample.Height());
    PointColourKernel(kind, OperationArguments{})
        .Apply(sample.Bits(), grey.OverwriteBits(), sample.Width() * sample.Height());
}

}  // namespace

TForm7::TForm7(QWidget* owner) : TParameterDialog(owner, "三种图像灰化方法的比较")
{
    auto* grid = new QGridLayout;
    auto* originalBox = new QVBoxLayout;
    originalBox->addWidget(new QLabel("原画", this));
    Original = MakePicture(this);
    originalBox->addWidget(Original);
    originalBox->addStretch(1);
    grid->addLayout(originalBox, 0, 0);
    grid->addWidget(MakeMethodGroup(this, "最大值法", {"取每个像素点三色的最大值", "即：R=G=B=max（R，G，B）"},
                                    MaxGreyPicture), 0, 1);
    grid->addWidget(MakeMethodGroup(this, "平均值法", {"取每个像素点三色的平均值", "即：R=G=B=（R+G+B）/3"},
                                    AverageGreyPicture), 1, 0);
    grid->addWidget(MakeMethodGroup(this, "色彩系统变换法",
                                    {"利用YIQ色彩系统中处理颜色", "亮度的关系系数", "即：Y=0.299×R+0.587×G+0.114×B"},
                                    YiqGreyPicture), 1, 1);
    Body()->addLayout(grid);
    AddButtons(false);

    PaintSamplePicture(Original->Picture());
    ShowGreyVersion(Original->Picture(), MaxGrey, MaxGreyPicture);
    ShowGreyVersion(Original->Picture(), AverageGrey, AverageGreyPicture);
    ShowGreyVersion(Original->Picture(), YiqGrey, YiqGreyPicture);
}
