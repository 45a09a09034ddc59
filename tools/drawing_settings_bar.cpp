/*
 * Fills the three tool bar panels that the main window hands over with grouped controls, and
 * routes each control's change either into the workspace's drawing settings or out as a signal.
 * The colour swatches open the one colour dialog and write the chosen colour into both the setting
 * and the swatch. The width, fill style and eraser size go straight into the settings, while the
 * magnifier direction is only signalled. The Qt signals and swatch releases connected here run
 * through Application::RunGuarded.
 */
#include "tools/drawing_settings_bar.h"

#include "core/workspace.h"
#include "platform/application.h"
#include "platform/shape.h"
#include "platform/up_down.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

// Makes a group box of fixed height 37 at x = left in its panel, with an 11-pixel font; callers
// place groups side by side by their left and width.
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
            // Returning false lets the release go on to the swatch itself, and the filter is
            // parented to the swatch so it is deleted along with it.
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

TDrawingSettingsBar::TDrawingSettingsBar(QFrame* panel2, QFrame* panel3, QFrame* panel4, Workspace& workspace)
    : Panel2(panel2), Panel3(panel3), Panel4(panel4), workspace_(workspace)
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
    // The up-down writes its position into the read-only edit, whose textChanged then sets
    // PenWidth, so the width reaches the settings only through the edit's text.
    UpDown1->OnChanging = [this] { Edit1->setText(QString::number(UpDown1->Position())); };
    QObject::connect(Edit1, &QLineEdit::textChanged, Edit1, [this] { Application::RunGuarded([this] { Edit1Change(); }); });

    QGroupBox* fill = Group(Panel2, "填充色", 122, 116);
    Shape2 = Swatch(fill, clWhite, [this] { Shape2MouseUp(); });
    CheckBox1 = new QCheckBox("透明", fill);
    CheckBox1->setGeometry(44, 15, 66, 20);
    // The box starts ticked, that is, transparent.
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
    // activated fires only on a user's choice, so when ShowEraserRadius sets the index, the
    // setting is not written back.
    QObject::connect(ComboBox1, &QComboBox::activated, ComboBox1,
                     [this] { Application::RunGuarded([this] { ComboBox1Change(); }); });
}

void TDrawingSettingsBar::PickColour(TShape& swatch, TColor& setting)
{
    // A cancelled dialog leaves both the setting and the swatch unchanged.
    if (!ColorDialog1.Execute())
        return;
    setting = ColorDialog1.Color;
    swatch.SetBrushColor(ColorDialog1.Color);
}

void TDrawingSettingsBar::Shape1MouseUp() { PickColour(*Shape1, workspace_.Drawing.LineColor); }
void TDrawingSettingsBar::Shape2MouseUp() { PickColour(*Shape2, workspace_.Drawing.FillColor); }
void TDrawingSettingsBar::Shape3MouseUp() { PickColour(*Shape3, workspace_.Drawing.BackgroundColor); }

void TDrawingSettingsBar::CheckBox1Click()
{
    // Ticked means transparent: FillTransparent becomes 1 and the signal reports false, while
    // unticked gives 0 and true.
    const bool filled = !CheckBox1->isChecked();
    workspace_.Drawing.FillTransparent = filled ? 0 : 1;
    emit FillStyleChanged(filled);
}

void TDrawingSettingsBar::Edit1Change() { workspace_.Drawing.PenWidth = Edit1->text().toInt(); }

void TDrawingSettingsBar::RadioButton1Click() { emit ZoomDirectionChosen(true); }

void TDrawingSettingsBar::RadioButton2Click() { emit ZoomDirectionChosen(false); }

// The index itself is stored: 0 for 点1, 1 for 小9 and 2 for 大25.
void TDrawingSettingsBar::ComboBox1Change() { workspace_.Drawing.EraserRadius = ComboBox1->currentIndex(); }

void TDrawingSettingsBar::ShowEraserRadius() { ComboBox1->setCurrentIndex(workspace_.Drawing.EraserRadius); }

void TDrawingSettingsBar::ShowZoomOptions(bool shown) { Panel3->setVisible(shown); }

void TDrawingSettingsBar::ShowEraserOptions(bool shown) { Panel4->setVisible(shown); }

bool TDrawingSettingsBar::Enlarging() const { return RadioButton1->isChecked(); }
