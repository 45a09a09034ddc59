/*
 * Builds the contrast dialog: an editable field for the factor a with an up-down beside it, and a
 * label with a track bar for the offset b. The up-down overwrites a from its own position rather
 * than adjusting typed text. OK passes a's text, then b's label text, to the operation's check,
 * and its refusals are titled "error".
 */
#include "dialogs/contrast_dialog.h"

#include "dialogs/offset_track_bar.h"
#include "platform/up_down.h"
#include "raster/convert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

TForm6::TForm6(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "对比度", &operation, "error")
{
    AddHeader("设置图像的对比度");
    AddLine("灰度变换函数 F(r)=a×r+b");
    AddLine("当a>1时各像素点的像素值按比例上升");
    AddLine("请设定a和b的值");
    auto* aRow = new QHBoxLayout;
    Edit1 = new QLineEdit("1.0", this);
    UpDown1 = new TUpDown(-9, 100, 0, this);
    UpDown1->OnChanging = [this] { UpDown1Changing(); };
    auto* aLabel = new QLabel("a:", this);
    aLabel->setBuddy(Edit1);
    aRow->addWidget(aLabel);
    aRow->addWidget(Edit1);
    aRow->addWidget(UpDown1);
    aRow->addStretch(1);
    Body()->addLayout(aRow);
    auto* bRow = new QHBoxLayout;
    Label6 = new QLabel("0", this);
    auto* bLabel = new QLabel("b:", this);
    bRow->addWidget(bLabel);
    bRow->addWidget(Label6);
    bRow->addStretch(1);
    Body()->addLayout(bRow);
    TrackBar1 = MakeOffsetTrackBar(this);
    bLabel->setBuddy(TrackBar1);   // the slider sets b
    Body()->addWidget(TrackBar1);
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    AddButtons();
}

// a is worked out as 1 + 0.1 × position in long double, so position 0 gives 1, 5 gives 1.5 and -9
// gives 0.1.
void TForm6::UpDown1Changing() { Edit1->setText(FloatToStr(1 + 0.1L * UpDown1->Position())); }

void TForm6::TrackBar1Change() { Label6->setText(QString::number(TrackBar1->value())); }

QStringList TForm6::FieldTexts() const { return {Edit1->text(), Label6->text()}; }
