#include "tools/drawing_settings_bar.h"

#include "core/drawing_settings.h"
#include "core/program_state.h"
#include "platform/application.h"
#include "platform/screen.h"
#include "platform/shape.h"
#include "platform/up_down.h"
#include "tools/tool_glyphs.h"
#include "tools/tool_palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

TDrawingSettingsBar* SettingsBar = nullptr;

namespace {

QGroupBox* Group(QWidget* parent, const char* caption, int left, int width)
{
    auto* group = new QGroupBox(caption, parent);
    group->setGeometry(left, 0, width, 37);
    QFont small = group->font();
    small.setPixelSize(11);
    group->setFont(small);
    return group;
}

// A rounded swatch whose release runs a command.
TShape* Swatch(QGroupBox* group, TColor colour, std::function<void()> release)
{
    auto* swatch = new TShape(group);
    swatch->setGeometry(8, 20, 25, 9);
    swatch->SetBrushColor(colour);
    swatch->setCursor(Qt::PointingHandCursor);
    struct ReleaseFilter : QObject {
        std::function<void()> command;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease)
                Application::RunGuarded(command);
            return false;
        }
    };
    auto* filter = new ReleaseFilter;
    filter->setParent(swatch);
    filter->command = std::move(release);
    swatch->installEventFilter(filter);
    return swatch;
}

}  // namespace

TDrawingSettingsBar::TDrawingSettingsBar(QFrame* panel2, QFrame* panel3, QFrame* panel4)
    : Panel2(panel2), Panel3(panel3), Panel4(panel4)
{
    Shape1 = Swatch(Group(Panel2, "线条色", 2, 52), clBlack, [this] { Shape1MouseUp(); });

    QGroupBox* width = Group(Panel2, "线条粗细", 56, 64);
    Edit1 = new QLineEdit("1", width);
    Edit1->setGeometry(6, 17, 26, 17);
    Edit1->setReadOnly(true);
    Edit1->setMaxLength(2);
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    UpDown1 = new TUpDown(1, 10, 1, width);
    UpDown1->move(33, 14);
    UpDown1->OnChanging = [this] { Edit1->setText(QString::number(UpDown1->Position())); };
    QObject::connect(Edit1, &QLineEdit::textChanged, Edit1, [this] { Application::RunGuarded([this] { Edit1Change(); }); });

    QGroupBox* fill = Group(Panel2, "填充色", 122, 116);
    Shape2 = Swatch(fill, clWhite, [this] { Shape2MouseUp(); });
    CheckBox1 = new QCheckBox("透明", fill);
    CheckBox1->setGeometry(44, 15, 66, 20);
    CheckBox1->setChecked(true);
    QObject::connect(CheckBox1, &QCheckBox::clicked, CheckBox1,
                     [this] { Application::RunGuarded([this] { CheckBox1Click(); }); });

    Shape3 = Swatch(Group(Panel2, "背景色", 240, 60), clWhite, [this] { Shape3MouseUp(); });

    QGroupBox* zoom = Group(Panel3, "大小", 2, 145);
    RadioButton1 = new QRadioButton("放大", zoom);
    RadioButton1->setGeometry(8, 15, 60, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("缩小", zoom);
    RadioButton2->setGeometry(76, 15, 60, 20);
    QObject::connect(RadioButton1, &QRadioButton::clicked, RadioButton1,
                     [this] { Application::RunGuarded([this] { RadioButton1Click(); }); });
    QObject::connect(RadioButton2, &QRadioButton::clicked, RadioButton2,
                     [this] { Application::RunGuarded([this] { RadioButton2Click(); }); });

    QGroupBox* eraser = Group(Panel4, "粗细", 2, 89);
    ComboBox1 = new QComboBox(eraser);
    ComboBox1->setGeometry(6, 15, 76, 20);
    ComboBox1->addItems({"点1", "小9", "大25"});
    ComboBox1->setCurrentIndex(0);
    QObject::connect(ComboBox1, &QComboBox::activated, ComboBox1,
                     [this] { Application::RunGuarded([this] { ComboBox1Change(); }); });
}

void TDrawingSettingsBar::PickColour(TShape& swatch, TColor& setting)
{
    if (!ColorDialog1.Execute())
        return;
    setting = ColorDialog1.Color;
    swatch.SetBrushColor(ColorDialog1.Color);
}

void TDrawingSettingsBar::Shape1MouseUp() { PickColour(*Shape1, LineColor); }
void TDrawingSettingsBar::Shape2MouseUp() { PickColour(*Shape2, FillColor); }
void TDrawingSettingsBar::Shape3MouseUp() { PickColour(*Shape3, BackgroundColor); }

void TDrawingSettingsBar::CheckBox1Click()
{
    TForm3* palette = Palette3();
    if (CheckBox1->isChecked()) {
        FillTransparent = 1;
        if (palette)
            ShowFigureGlyphs(*palette, false);
    } else {
        if (palette)
            ShowFigureGlyphs(*palette, true);
        FillTransparent = 0;
    }
}

void TDrawingSettingsBar::Edit1Change() { PenWidth = Edit1->text().toInt(); }

void TDrawingSettingsBar::RadioButton1Click()
{
    if (CurrentTool == ToolZoomIn)
        return;
    if (RadioButton1->isChecked())
        CurrentTool = ToolZoomIn;
    SetCanvasCursor(CursorZoomIn);
}

void TDrawingSettingsBar::RadioButton2Click()
{
    if (CurrentTool == ToolZoomOut)
        return;
    if (RadioButton2->isChecked())
        CurrentTool = ToolZoomOut;
    SetCanvasCursor(CursorZoomOut);
}

void TDrawingSettingsBar::ComboBox1Change() { EraserRadius = ComboBox1->currentIndex(); }

void TDrawingSettingsBar::ShowEraserRadius() { ComboBox1->setCurrentIndex(EraserRadius); }
