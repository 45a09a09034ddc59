#pragma once
// The drawing settings on the main window's tool bar: the line, fill and
// background colour swatches with one colour dialog, "透明", the line width,
// and the two groups shown only for the tools that need them, the magnifier
// direction (Panel3) and the eraser size (Panel4). The main window makes the
// three panels; this fills them, and signals when the groups shown change
// so that the main window lays out its tool bar again.
#include "platform/colour_dialog.h"
#include "raster/colour.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class TShape;
class TUpDown;
class Workspace;

class TDrawingSettingsBar : public QObject {
    Q_OBJECT
public:
    // The controls set the workspace's drawing settings.
    TDrawingSettingsBar(QFrame* panel2, QFrame* panel3, QFrame* panel4, Workspace& workspace);

    QFrame* Panel2;
    QFrame* Panel3;
    QFrame* Panel4;
    TShape* Shape1;              // 线条色
    QLineEdit* Edit1;            // 线条粗细, read-only
    TUpDown* UpDown1;
    TShape* Shape2;              // 填充色
    QCheckBox* CheckBox1;        // 透明
    TShape* Shape3;              // 背景色
    QRadioButton* RadioButton1;  // 放大
    QRadioButton* RadioButton2;  // 缩小
    QComboBox* ComboBox1;        // 点1, 小9, 大25
    TColorDialog ColorDialog1;

    // A release over a swatch: the colour dialog sets its colour.
    void Shape1MouseUp();
    void Shape2MouseUp();
    void Shape3MouseUp();
    void CheckBox1Click();
    void Edit1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void ComboBox1Change();
    // Shows EraserRadius in the eraser-size box; a new document window sets
    // it back to 0.
    void ShowEraserRadius();
    // Shows or hides the magnifier's direction group (Panel3) and the
    // eraser-size group (Panel4); the tool bar is laid out again only when
    // LayoutChanged is signalled.
    void ShowZoomOptions(bool shown);
    void ShowEraserOptions(bool shown);
    // The magnifier's direction: true for "放大".
    bool Enlarging() const;

signals:
    // The groups shown have changed: the tool bar is to be laid out again.
    void LayoutChanged();
    // "透明" was clicked: figures are now filled (true) or outlines.
    void FillStyleChanged(bool filled);
    // "放大" (true) or "缩小" was clicked; the tool controller turns the
    // magnifier that way.
    void ZoomDirectionChosen(bool enlarge);

private:
    void PickColour(TShape& swatch, TColor& setting);

    Workspace& workspace_;
};
