#pragma once
// The histogram window: the grey, red, green and blue levels of the active
// document's shown picture, of the selection while the select tool is
// current and of the whole picture otherwise, as bars over 0 to 255, with
// each channel's figures, the level and count under the pointer, and the
// threshold of a binarisation that made the shown state. While it is shown
// it follows the active document, its history steps, strokes and merges and
// the selection, counting again only when one of them changed; hidden, it
// counts nothing. It saves the chart as PNG and the counts as CSV.
#include "ops/histogram.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

class QButtonGroup;
class QLabel;
class TForm2;
class Workspace;

// The bars of one channel, drawn with Qt's painting, and the level under
// the pointer.
class THistogramChart : public QWidget {
public:
    explicit THistogramChart(QWidget* owner = nullptr);

    void Show(const LevelCounts& counts, const QColor& colour, std::optional<int> threshold);
    // The level under a point of the chart, or -1 outside the bars.
    int LevelAt(const QPointF& point) const;
    // Where the bars stand: room for the captions above and below.
    QRectF BarsArea() const;
    // Told the level under the pointer as it moves, -1 when it leaves.
    std::function<void(int level)> PointedLevel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    LevelCounts counts_ = {};
    QColor colour_;
    std::optional<int> threshold_;
};

class THistogramWindow : public QWidget {
public:
    THistogramWindow(Workspace& workspace, QWidget* owner = nullptr);

    // Counts again when what it shows is no longer what is active: another
    // document, another state, strokes, or another region. The window's
    // timer calls it while the window is shown.
    void Refresh();
    // The counts shown, and the channel whose bars are drawn.
    const ChannelHistograms& Histograms() const { return histograms_; }
    std::optional<int> Threshold() const { return threshold_; }
    void ChooseChannel(HistogramChannel channel);
    // What the window's lines say: the region, the figures of each channel
    // (its row of the table, the cells separated by spaces), the level under
    // the pointer.
    QString RegionText() const;
    QString FiguresText(HistogramChannel channel) const;
    QString PointedText() const;
    THistogramChart& Chart() { return *chart_; }

    // Saving, each after a save dialog: the chart as a PNG picture and the
    // counts as CSV. A file is replaced only once the new one is complete.
    void SaveChart();
    void SaveCounts();
    void WriteChart(const QString& fileName);
    void WriteCounts(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The save dialog with the name and filter, then the writing.
    void SaveAs(const char* fileName, const char* filter, void (THistogramWindow::*write)(const QString&));
    void ShowCounts();
    void ShowPointed(int level);

    Workspace& workspace_;
    QTimer timer_;
    // What the counts were taken of.
    QPointer<TForm2> document_;
    std::uint64_t changes_ = 0;
    TSelection region_;
    bool counted_ = false;

    ChannelHistograms histograms_ = {};
    std::optional<int> threshold_;
    HistogramChannel channel_ = HistogramGrey;
    int pointed_ = -1;

    THistogramChart* chart_;
    QButtonGroup* channels_;
    QLabel* regionLabel_;
    // Per channel: pixel count, mean, deviation, least, greatest, median.
    QLabel* figures_[HistogramChannelCount][6];
    QLabel* pointedLabel_;
};
