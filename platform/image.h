#pragma once
// A picture view: shows its raster stretched over the whole control.
#include "platform/reduced_copies.h"
#include "raster/bitmap.h"

#include <QWidget>
#include <functional>
#include <vector>

class TMarquee;

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr);

    // The shown raster; call PictureChanged() after changing it.
    TBitmap& Picture() { return *shown_; }
    const TBitmap& Picture() const { return *shown_; }
    // Shows a raster that lives elsewhere instead of the view's own.
    void ShowRaster(TBitmap& raster);
    // How the view maps its coordinates (with fractions where the screen
    // scales it) to picture pixels, the same along both axes; by default
    // each axis by the view's share of the picture's size.
    void SetViewMapping(std::function<int(double)> viewToPicture) { viewToPicture_ = std::move(viewToPicture); }
    // An outline painted over the picture, or null.
    void SetOverlay(const TMarquee* overlay) { overlay_ = overlay; }
    // Repaints the whole view after the raster changed.
    void PictureChanged();
    // Repaints the part of the view that shows the given picture pixels
    // (right and bottom excluded) after they changed.
    void UpdatePicturePart(const QRect& pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int PictureCoordinate(double c, int viewSize, int pictureSize) const;

    TBitmap picture_;
    TBitmap* shown_ = &picture_;
    const TMarquee* overlay_ = nullptr;
    std::function<int(double)> viewToPicture_;
    ReducedCopies reduced_;   // what a view at half the raster's size or less paints from
    // What a paint of another size than the raster's gathers, kept for the
    // next: the screen pixels, and the picture's columns and rows they show.
    QImage screenPixels_;
    std::vector<int> screenColumns_, screenRows_;
};
