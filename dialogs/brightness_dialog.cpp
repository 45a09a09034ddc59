/*
 * Builds the brightness dialog, where a label shows the offset b and a -255..255 track bar sets
 * it. Each move of the slider rewrites the label, and OK hands that text to the operation's check
 * as the only field.
 */
#include "dialogs/brightness_dialog.h"

#include "dialogs/offset_track_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

TForm5::TForm5(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "调整图像的亮度", &operation)
{
    AddHeader("请填写图像的亮度的参数");
    AddLine("灰度变换函数：F(r)= a×r+b");
    AddLine("当a=1且b≠0时，像素点值水平移动");
    AddLine("请输入b的值");
    auto* row = new QHBoxLayout;
    Label5 = new QLabel("0", this);
    auto* bLabel = new QLabel("b=", this);
    row->addWidget(bLabel);
    row->addWidget(Label5);
    row->addStretch(1);
    Body()->addLayout(row);
    TrackBar1 = MakeOffsetTrackBar(this);
    bLabel->setBuddy(TrackBar1);   // the slider sets b
    Body()->addWidget(TrackBar1);
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    AddButtons();
}

void TForm5::TrackBar1Change() { Label5->setText(QString::number(TrackBar1->value())); }

// The check reads the label, not the slider, so b reaches it only through the text that
// TrackBar1Change wrote; both start at 0.
QStringList TForm5::FieldTexts() const { return {Label5->text()}; }
