/*
 * The modal New Canvas dialog. Its width and height fields start at 400, and a button opens a
 * colour dialog whose choice is shown in a swatch. Create checks both sizes and, when they lie in
 * 1 to 1000, stores them with the swatch colour and accepts. Cancel rejects, leaving PictureWidth
 * and PictureHeight at 0 and Background at the colour passed in.
 */
#include "core/new_dialog.h"

#include "platform/colour_dialog.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/shape.h"
#include "platform/title_panel.h"
#include "raster/convert.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm15::TForm15(QWidget* owner, TColor background)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      Background(background)
{
    setWindowTitle("新建画布");
    setModal(true);
    auto* body = new QVBoxLayout(this);
    body->setSizeConstraint(QLayout::SetFixedSize);

    Panel1 = MakeTitlePanel("准备新建画布", this, 32);
    body->addWidget(Panel1);

    auto* fields = new QGridLayout;
    Edit1 = new QLineEdit("400", this);
    Edit2 = new QLineEdit("400", this);
    auto* widthLabel = new QLabel("宽:", this);
    auto* heightLabel = new QLabel("高:", this);
    widthLabel->setBuddy(Edit1);
    heightLabel->setBuddy(Edit2);
    fields->addWidget(widthLabel, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(heightLabel, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    Button1 = new QPushButton("背景色", this);
    // Not auto-default, so that giving the colour button focus does not make Enter open the colour
    // dialog.
    Button1->setAutoDefault(false);
    Shape1 = new TShape(this);
    Shape1->setFixedSize(40, 22);
    Shape1->setAccessibleName("背景色");
    // The swatch holds the chosen colour until Create copies it into Background.
    Shape1->SetBrushColor(background);
    fields->addWidget(Button1, 2, 0);
    fields->addWidget(Shape1, 2, 1, Qt::AlignLeft);
    body->addLayout(fields);

    const DialogButtons buttons = AddDialogButtons(*this, *body, "创建");
    Button2 = buttons.Ok;
    Button3 = buttons.Cancel;

    ConnectGuarded(Button1, [this] { Button1Click(); });
    ConnectGuarded(Button2, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm15::Button1Click()
{
    TColorDialog colours;
    // The colour dialog opens on the swatch's colour; cancelling it leaves the swatch unchanged.
    colours.Color = Shape1->BrushColor();
    if (colours.Execute())
        Shape1->SetBrushColor(colours.Color);
}

void TForm15::Button2Click()
{
    const int width = StrToInt(Edit1->text());
    const int height = StrToInt(Edit2->text());
    // Both bounds are inclusive: 1000 by 1 passes, while 0 or 1001 in either field is refused and
    // nothing is stored.
    if (width < 1 || width > 1000 || height < 1 || height > 1000) {
        MessageBoxA(nullptr, "宽高设置不正确,请重设,保证在1到1000之间", "错误", MB_OK);
        return;
    }
    PictureWidth = width;
    PictureHeight = height;
    // Background changes only here, so a refused or cancelled dialog keeps the constructor's
    // colour.
    Background = Shape1->BrushColor();
    accept();
}
