/*
 * Builds the modal About dialog, kept above other windows and not resizable by the user: a title
 * panel, a read-only box of credit lines and one button that accepts and closes the dialog.
 */
#include "shell/about_box.h"

#include "platform/title_panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm14::TForm14(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle("About this software");
    setModal(true);
    auto* body = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at the layout's size hint, so its size follows the 340 by 120
    // text box and the title panel, not the user.
    body->setSizeConstraint(QLayout::SetFixedSize);

    Panel1 = MakeTitlePanel("QUORRELSHOP", this, 40, 6);
    body->addWidget(Panel1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(340, 120);
    Memo1->setPlainText("QuorrelShop 图像编辑与图像处理工作台\n"
                        "由 QuorrelShop 开发组编写, 2026 年\n"
                        "使用 C++、Qt 和 libjpeg-turbo 构建\n"
                        "\n"
                        "供学习、讲授和使用经典图像处理方法的人使用:\n"
                        "每种运算都给出确定的结果, 图像不会丢失。");
    body->addWidget(Memo1);

    Button1 = new QPushButton("确定", this);
    // As the default button it is also pressed by Enter.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    body->addWidget(Button1, 0, Qt::AlignHCenter);
}
