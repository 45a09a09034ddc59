#pragma once
// The tool palette: the tool buttons, the colour picker's swatch, the history
// list of the active document and the progress bar that image operations
// advance.
#include "document/operation_listener.h"

#include <QElapsedTimer>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QProgressBar;
class QToolButton;
class TShape;
class ToolController;

class TForm3 : public QWidget, public OperationListener {
public:
    // Its buttons choose the controller's tools; it shows the tool buttons
    // and colours the controller announces.
    explicit TForm3(ToolController& tools, QWidget* owner = nullptr);

    // The tool buttons, two columns of six rows, as named in the form.
    QToolButton* SpeedButton4;   // 光标, cursor
    QToolButton* SpeedButton6;   // 选择, select
    QToolButton* SpeedButton1;   // 画点, point
    QToolButton* SpeedButton2;   // 画线, line
    QToolButton* SpeedButton5;   // 矩形, rectangle
    QToolButton* SpeedButton3;   // 椭圆, ellipse
    QToolButton* SpeedButton7;   // 历史, history brush
    QToolButton* SpeedButton8;   // 橡皮擦, eraser
    QToolButton* SpeedButton11;  // 放大镜, magnifier
    QToolButton* SpeedButton9;   // 吸管, colour picker
    QToolButton* SpeedButton12;  // no action
    QToolButton* SpeedButton10;  // smoothing, no canvas action
    QButtonGroup* ToolGroup;     // the exclusive group of the first ten
    TShape* Shape1;              // the colour last picked
    QGroupBox* HistoryBox;       // "历史", around the list
    QListWidget* ListBox1;       // history of the active document, oldest first
    QProgressBar* ProgressBar1;  // 0 to 50

    // Double click on the history list: jump to the selected entry.
    void ListBox1DblClick();
    // The swatch opens the colour dialog.
    void Shape1MouseDown();

    // The progress bar and the history list follow the running operation.
    // The bar takes every step, but a redraw costs more than a step of a
    // fast operation, so it is redrawn at most once a frame while it runs.
    void ProgressReset() override;
    void ProgressStep() override;
    void HistoryChanged(const QStringList& lines) override;
    void OperationEnded() override;

    // Shows the cursor (ToolCursor) or select (ToolSelect) button pressed.
    void ShowToolButtonPressed(int tool);
    // Puts the filled or the outline figure glyphs on the rectangle and
    // ellipse buttons.
    void ShowFigureGlyphs(bool filled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The history group fills the height left above the progress bar.
    void LayOutHistory();

    ToolController& tools_;
    QElapsedTimer progressDrawn_;   // since the bar was last redrawn during the run
};
