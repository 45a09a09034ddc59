#pragma once
// The About box: the program's name and a few credit lines.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TForm14 : public QDialog {
public:
    explicit TForm14(QWidget* owner);

    QLabel* Panel1;           // the title
    QPlainTextEdit* Memo1;    // credit lines, read only
    QPushButton* Button1;     // 确定
};
