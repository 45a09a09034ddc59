/*
 * A modal, fixed-size dialog that asks for the JPEG quality, showing the starting value in its
 * field. OK checks the typed number and stores it in Quality before accepting. Cancel rejects and
 * leaves Quality at the value given to the constructor.
 */
#include "core/jpeg_quality_dialog.h"

#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "raster/convert.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TJpegQualityDialog::TJpegQualityDialog(QWidget* owner, int quality)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint), Quality(quality)
{
    setWindowTitle("JPEG图像质量");
    setModal(true);
    auto* body = new QVBoxLayout(this);
    // The fixed-size constraint sizes the dialog to its contents and stops the user from resizing
    // it.
    body->setSizeConstraint(QLayout::SetFixedSize);
    auto* header = new QLabel("JPEG图像质量设置", this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    body->addWidget(header);
    auto* fields = new QFormLayout;
    Edit1 = new QLineEdit(QString::number(quality), this);
    fields->addRow("质量：", Edit1);
    body->addLayout(fields);
    body->addWidget(new QLabel("注意要在1到100之间", this));
    body->addWidget(new QLabel("质量越高,文件越大,图像越接近原样", this));

    const DialogButtons buttons = AddDialogButtons(*this, *body);
    BitBtn1 = buttons.Ok;
    BitBtn2 = buttons.Cancel;
    // OK closes the dialog only through accept in BitBtn1Click, so a refused value keeps it open
    // as typed.
    ConnectGuarded(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TJpegQualityDialog::BitBtn1Click()
{
    const int quality = StrToInt(Edit1->text());
    // The range is inclusive: 1 and 100 pass, while 0 and 101 bring up the message and leave
    // Quality unchanged.
    if (quality < 1 || quality > 100) {
        MessageBoxA(nullptr, "JPEG图像质量设置不正确,请保证在1到100之间", "错误", MB_OK);
        return;
    }
    // Quality changes only here, so a rejected dialog still holds the constructor's value.
    Quality = quality;
    accept();
}
