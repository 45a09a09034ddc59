#pragma once
// The colour dialog "获取颜色": shows the picked colour with its red, green
// and blue values and copies it into the chosen drawing colours.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TShape;
class ToolController;

class TForm18 : public QDialog {
public:
    // The colours it sets are the tools' drawing settings.
    TForm18(QWidget* owner, ToolController& tools);

    TShape* Shape1;
    QLineEdit* Edit1;   // R
    QLineEdit* Edit2;   // G
    QLineEdit* Edit3;   // B
    QCheckBox* CheckBox1;  // 线条色
    QCheckBox* CheckBox2;  // 填充色
    QCheckBox* CheckBox3;  // 背景色
    QPushButton* BitBtn1;  // 确定
    QPushButton* BitBtn2;  // 取消

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ToolController& tools_;
};
