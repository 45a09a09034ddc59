#pragma once
// The quality of a JPEG file about to be saved, 1 to 100. OK ("确定")
// accepts a whole number in that range into Quality; anything else is
// refused with a message and leaves the dialog open as typed.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TJpegQualityDialog : public QDialog {
public:
    TJpegQualityDialog(QWidget* owner, int quality);

    QLineEdit* Edit1;        // the quality
    QPushButton* BitBtn1;    // 确定
    QPushButton* BitBtn2;    // 取消

    int Quality;

    void BitBtn1Click();
};
