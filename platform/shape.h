#pragma once
// A colour swatch: a rectangle filled with the brush colour, outlined in
// black.
#include "raster/colour.h"

#include <QWidget>

class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent = nullptr);

    TColor BrushColor() const { return brush_; }
    void SetBrushColor(TColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor brush_ = 0xFFFFFF;
};
