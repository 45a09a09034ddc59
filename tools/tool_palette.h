#pragma once
// The tool palette: the tool buttons, the colour picker's swatch, the history
// list of the active document and the progress bar that image operations
// advance.
#include "document/operation_listener.h"

#include <QWidget>

class QButtonGroup;
class QListWidget;
class QProgressBar;
class QToolButton;
class TShape;

class TForm3 : public QWidget, public OperationListener {
public:
    explicit TForm3(QWidget* owner = nullptr);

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
    QListWidget* ListBox1;       // history of the active document, oldest first
    QProgressBar* ProgressBar1;  // 0 to 50

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    // Double click on the history list: jump to the selected entry.
    void ListBox1DblClick();
    // The swatch opens the colour dialog.
    void Shape1MouseDown();

    // The progress bar and the history list follow the running operation.
    void ProgressReset() override;
    void ProgressStep() override;
    void HistoryChanged(const QStringList& lines) override;
    void OperationEnded() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buttons that take a drawing tool with its cursor.
    void ChooseDrawingTool(int tool, int cursor);
    // The eraser and the history brush, which show the eraser-size group.
    void ChooseSquareBrush(int tool);
};

// The palette, when the main window has made it.
TForm3* Palette3();

// The common part of the tool buttons; false when no document is open (the
// cursor button is then shown pressed and CurrentTool keeps its value).
bool SelectTool(int tool);
// The cursor over the active document's picture, if any.
void SetCanvasCursor(int cursor);
// Ends the active document's selection: the marquee hidden, Selection the
// whole picture (right and bottom one past the last pixel).
void ResetSelection();
// Shows the cursor (ToolCursor) or select (ToolSelect) button pressed.
void ShowToolButtonPressed(int tool);
// Asks the main window to lay out its tool bar for the groups now shown.
void LayOutMainToolBar();
