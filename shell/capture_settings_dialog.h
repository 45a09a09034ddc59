#pragma once
// The capture settings: capture at once, or after minimising the main
// window. Either button closes the dialog; once accepted, MinimiseFirst
// tells the choice.
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TForm16 : public QDialog {
public:
    explicit TForm16(QWidget* owner);

    QLabel* Panel1;               // title
    QRadioButton* RadioButton1;   // 立即截取
    QRadioButton* RadioButton2;   // 最小化QuorrelShop后截取
    QPushButton* Button1;         // 确定
    QPushButton* Button2;         // 取消

    void Button1Click();
    bool MinimiseFirst() const;
};
