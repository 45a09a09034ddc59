/*
 * Builds the modal capture settings dialog: two radio buttons, exclusive because they share a
 * parent, with capture at once checked by default, and OK and Cancel. OK goes through
 * ConnectGuarded to Button1Click, which accepts, and Cancel rejects. After acceptance the caller
 * reads MinimiseFirst, which is true only when the second button is checked.
 */
#include "shell/capture_settings_dialog.h"

#include "platform/dialogs.h"
#include "platform/title_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm16::TForm16(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("截取设置");
    setModal(true);
    auto* body = new QVBoxLayout(this);
    body->setSizeConstraint(QLayout::SetFixedSize);
    Panel1 = MakeTitlePanel("截屏选择", this, 32);
    body->addWidget(Panel1);
    RadioButton1 = new QRadioButton("立即截取", this);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("最小化QuorrelShop后截取", this);
    body->addWidget(RadioButton1);
    body->addWidget(RadioButton2);

    const DialogButtons buttons = AddDialogButtons(*this, *body);
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;

    ConnectGuarded(Button1, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm16::Button1Click() { accept(); }

bool TForm16::MinimiseFirst() const { return RadioButton2->isChecked(); }
