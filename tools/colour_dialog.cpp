/*
 * A fixed-size, modal, always-on-top dialog that shows the picked colour in a swatch and as
 * read-only red, green and blue numbers, and on OK copies it into whichever of the line, fill and
 * background colours are ticked. FormShow refills the swatch and the numbers from the shared
 * PickedColor each time the dialog is shown, and OK reads the colour back from that swatch.
 */
#include "tools/colour_dialog.h"

#include "core/workspace.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/title_panel.h"
#include "tools/drawing_settings_bar.h"
#include "tools/tool_controller.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm18::TForm18(QWidget* owner, ToolController& tools)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint), tools_(tools)
{
    setWindowTitle("获取颜色");
    setModal(true);
    setFixedSize(289, 286);
    auto* body = new QVBoxLayout(this);
    body->addWidget(MakeTitlePanel("获取颜色信息", this, 32));

    auto* edit = new QGroupBox("编辑颜色", this);
    auto* editLayout = new QHBoxLayout(edit);
    Shape1 = new TShape(edit);
    Shape1->setFixedSize(41, 41);
    editLayout->addWidget(Shape1);
    auto* values = new QGridLayout;
    // These are pointers to the three edit members, so one loop can create each edit and lay it
    // out with its label in grid row i.
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3};
    const char* captions[] = {"R：", "G：", "B："};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = new QLineEdit(edit);
        (*edits[i])->setReadOnly(true);
        auto* label = new QLabel(captions[i], edit);
        label->setBuddy(*edits[i]);
        values->addWidget(label, i, 0);
        values->addWidget(*edits[i], i, 1);
    }
    editLayout->addLayout(values);
    body->addWidget(edit);

    auto* addTo = new QGroupBox("添加到", this);
    auto* addLayout = new QHBoxLayout(addTo);
    CheckBox1 = new QCheckBox("线条色", addTo);
    CheckBox2 = new QCheckBox("填充色", addTo);
    CheckBox3 = new QCheckBox("背景色", addTo);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        addLayout->addWidget(box);
    body->addWidget(addTo);

    const DialogButtons buttons = AddDialogButtons(*this, *body);
    BitBtn1 = buttons.Ok;
    BitBtn2 = buttons.Cancel;

    ConnectGuarded(BitBtn1, [this] { BitBtn1Click(); });
    ConnectGuarded(BitBtn2, [this] { BitBtn2Click(); });
}

void TForm18::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm18::FormShow()
{
    const TColor c = tools_.Shared().Drawing.PickedColor;
    Edit1->setText(QString::number(RedOf(c)));
    Edit2->setText(QString::number(GreenOf(c)));
    Edit3->setText(QString::number(BlueOf(c)));
    Shape1->SetBrushColor(c);
}

void TForm18::BitBtn1Click()
{
    const TColor c = Shape1->BrushColor();
    DrawingSettings& drawing = tools_.Shared().Drawing;
    TDrawingSettingsBar& bar = tools_.Settings();
    // Each row ties a tick box to the setting it changes and, through a pointer to member, to the
    // tool bar swatch that shows that setting, so the setting and the swatch are kept equal.
    const struct {
        QCheckBox* box;
        TColor* setting;
        TShape* TDrawingSettingsBar::*swatch;
    } targets[] = {{CheckBox1, &drawing.LineColor, &TDrawingSettingsBar::Shape1},
                   {CheckBox2, &drawing.FillColor, &TDrawingSettingsBar::Shape2},
                   {CheckBox3, &drawing.BackgroundColor, &TDrawingSettingsBar::Shape3}};
    for (const auto& t : targets) {
        // An unticked box leaves its colour as it was; with no box ticked, only the shown colour
        // and the status text are updated.
        if (!t.box->isChecked())
            continue;
        *t.setting = c;
        (bar.*t.swatch)->SetBrushColor(c);
    }
    tools_.ShowColour(c);
    accept();
}

void TForm18::BitBtn2Click() { reject(); }
