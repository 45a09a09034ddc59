/*
 * Implements the shared frame. The constructor makes a fixed-size, modal, always-on-top window
 * with a vertical body. Subclasses add a header, lines and fields, then call AddButtons last so
 * the buttons sit at the bottom. OK runs the operation's check over the subclass's field texts: a
 * non-empty refusal shows a box and keeps the dialog open, and otherwise the texts are kept and
 * the dialog accepts.
 */
#include "dialogs/parameter_dialog.h"

#include "platform/dialogs.h"
#include "platform/message_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TParameterDialog::TParameterDialog(QWidget* owner, const QString& caption, const ImageOperation* operation,
                                   const QString& refusalCaption)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      operation_(operation), refusalCaption_(refusalCaption)
{
    setWindowTitle(caption);
    setModal(true);
    body_ = new QVBoxLayout(this);
    // The window takes the layout's size, so it cannot be resized and grows with each row a
    // subclass adds.
    body_->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* TParameterDialog::AddHeader(const QString& text)
{
    auto* header = new QLabel(text, this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setWordWrap(true);
    body_->addWidget(header);
    return header;
}

QLabel* TParameterDialog::AddLine(const QString& text)
{
    auto* line = new QLabel(text, this);
    body_->addWidget(line);
    return line;
}

void TParameterDialog::AddButtons(bool withCancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    BitBtn1 = new QPushButton("确定", this);
    // As the default button, OK answers Enter.
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    row->addWidget(BitBtn1);
    ConnectGuarded(BitBtn1, [this] { BitBtn1Click(); });
    if (withCancel) {
        BitBtn2 = new QPushButton("取消", this);
        // Cancel never becomes default on focus, so Enter keeps going to OK.
        BitBtn2->setAutoDefault(false);
        row->addWidget(BitBtn2);
        connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    }
    body_->addLayout(row);
}

void TParameterDialog::BitBtn1Click()
{
    if (operation_ && operation_->Check) {
        const QStringList fields = FieldTexts();
        // Arguments goes to Check with the texts, and an empty return means accepted.
        const QString refusal = operation_->Check(fields, Arguments);
        if (!refusal.isEmpty()) {
            // The refusal box has no owner window and is titled with the caption the subclass
            // gave, such as "error".
            MessageBoxA(nullptr, refusal.toUtf8().constData(), refusalCaption_.toUtf8().constData(), MB_OK);
            return;
        }
        // Only an accepted check updates AcceptedFields; a dialog without a check leaves it
        // untouched.
        AcceptedFields = fields;
    }
    accept();
}

void TParameterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts unaccepted, also when shown without exec.
    setResult(QDialog::Rejected);
    // FormShow runs after the result is reset, so a subclass can put its controls back for this
    // showing.
    FormShow();
}
