#pragma once
// The New dialog: the size of a blank canvas and its background colour.
// "创建" accepts values from 1 to 1000; none of the buttons closes the dialog
// by itself, so a refused value leaves it open as typed. An accepted dialog
// holds the size and colour in PictureWidth, PictureHeight and Background.
#include "raster/colour.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TShape;

class TForm15 : public QDialog {
public:
    // background: the colour shown at first.
    TForm15(QWidget* owner, TColor background);

    QLabel* Panel1;        // title
    QLineEdit* Edit1;      // width
    QLineEdit* Edit2;      // height
    QPushButton* Button1;  // 背景色
    TShape* Shape1;        // the background colour chosen so far
    QPushButton* Button2;  // 创建
    QPushButton* Button3;  // 取消

    int PictureWidth = 0;
    int PictureHeight = 0;
    TColor Background;

    void Button1Click();
    void Button2Click();
};
