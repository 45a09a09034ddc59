/*
 * Counts the grey, red, green and blue levels of a picture region and shows them as a bar chart,
 * with a per-channel table, the pointed level's count and an optional threshold line.
 * THistogramWindow owns the counts. While the window is shown, its timer calls Refresh, which
 * counts again only when the active document, its shown-change count or the region differs from
 * what was counted, and ShowCounts then pushes the result to the labels and to THistogramChart.
 * The chart keeps its own copy of one channel's counts and reports the level under the pointer
 * back through PointedLevel, which the window turns into text.
 */
#include "tools/histogram_window.h"

#include "core/document_window.h"
#include "core/workspace.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "raster/files.h"
#include "tools/tool_table.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// How often a shown window looks whether what it shows changed.
constexpr int LookMilliseconds = 100;

// The table is indexed by channel id, which is also each radio button's id, so idClicked maps
// straight to a channel.
const struct {
    const char* caption;
    QColor colour;
} ChannelLooks[HistogramChannelCount] = {
    {"灰度", QColor(0x40, 0x40, 0x40)},
    {"红", QColor(0xD0, 0x20, 0x20)},
    {"绿", QColor(0x20, 0x90, 0x20)},
    {"蓝", QColor(0x20, 0x40, 0xD0)},
};

}  // namespace

THistogramChart::THistogramChart(QWidget* owner) : QWidget(owner)
{
    // Tracking is on so that moves report the level without a button held down.
    setMouseTracking(true);
    // Two pixels a level, so that a lone level shows.
    setMinimumSize(2 * 256 + 16, 170);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void THistogramChart::Show(const LevelCounts& counts, const QColor& colour, std::optional<int> threshold)
{
    // The counts are copied, so the chart draws what it was last given until Show is called again.
    counts_ = counts;
    colour_ = colour;
    threshold_ = threshold;
    update();
}

// The bars' area: room for the axis captions below and a margin around.
QRectF THistogramChart::BarsArea() const
{
    const QFontMetrics metrics(font());
    // The top margin is 8 plus one text line for the 最多 caption; below the bars there are 8 more
    // pixels plus one line for the tick numbers.
    return QRectF(8, 8 + metrics.height(), width() - 16, height() - 16 - 2 * metrics.height());
}

int THistogramChart::LevelAt(const QPointF& point) const
{
    const QRectF bars = BarsArea();
    if (!bars.contains(point))
        return -1;
    // The x offset is scaled to 256 levels: with bars 512 wide, a point 100 pixels in gives 100 *
    // 256 / 512 = 50, and a point at the right edge would give 256, which is clamped to 255.
    return std::clamp(static_cast<int>((point.x() - bars.left()) * 256 / bars.width()), 0, 255);
}

void THistogramChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bars = BarsArea();
    const QFontMetrics metrics(font());
    // The highest count is at least 1, so an empty histogram divides by 1 instead of 0 and draws
    // no bars.
    const std::uint64_t highest = std::max<std::uint64_t>(1, *std::max_element(counts_.begin(), counts_.end()));
    const double step = bars.width() / 256;
    for (int level = 0; level < 256; ++level) {
        if (counts_[level] == 0)
            continue;
        const double height = bars.height() * static_cast<double>(counts_[level]) / static_cast<double>(highest);
        // A bar's height is its count relative to the highest, and each bar is at least one pixel
        // wide even when the chart is narrower than 256 pixels.
        painter.fillRect(QRectF(bars.left() + level * step, bars.bottom() - height, std::max(step, 1.0), height),
                         colour_);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(bars.bottomLeft(), bars.bottomRight());
    for (const int level : {0, 64, 128, 192, 255}) {
        // Ticks sit in the middle of their level's bar, and each number is centred on its tick but
        // kept inside the widget.
        const double x = bars.left() + (level + 0.5) * step;
        painter.drawLine(QPointF(x, bars.bottom()), QPointF(x, bars.bottom() + 3));
        const QString text = QString::number(level);
        const double left = std::clamp(x - metrics.horizontalAdvance(text) / 2.0, 0.0,
                                       width() - double(metrics.horizontalAdvance(text)));
        painter.drawText(QPointF(left, bars.bottom() + 3 + metrics.ascent()), text);
    }
    painter.drawText(QPointF(bars.left(), 4 + metrics.ascent()), QString("最多 %1 个像素").arg(highest));
    if (threshold_) {
        const double x = bars.left() + (*threshold_ + 0.5) * step;
        QPen dashed(QColor(0xE0, 0x80, 0x00), 2, Qt::DashLine);
        painter.setPen(dashed);
        painter.drawLine(QPointF(x, bars.top()), QPointF(x, bars.bottom()));
        const QString text = QString("阈值 %1").arg(*threshold_);
        // The threshold caption goes to the right of the line unless it would pass the widget's
        // right edge, in which case it goes to the left.
        const double left = x + 4 + metrics.horizontalAdvance(text) <= width() ? x + 4
                                                                              : x - 4 - metrics.horizontalAdvance(text);
        painter.drawText(QPointF(left, bars.top() + metrics.ascent()), text);
    }
}

void THistogramChart::mouseMoveEvent(QMouseEvent* event)
{
    if (PointedLevel)
        PointedLevel(LevelAt(event->position()));
}

void THistogramChart::leaveEvent(QEvent*)
{
    if (PointedLevel)
        PointedLevel(-1);
}

THistogramWindow::THistogramWindow(Workspace& workspace, QWidget* owner) : QWidget(owner), workspace_(workspace)
{
    setWindowTitle("直方图");
    auto* layout = new QVBoxLayout(this);
    regionLabel_ = new QLabel(this);
    layout->addWidget(regionLabel_);

    auto* choice = new QHBoxLayout;
    channels_ = new QButtonGroup(this);
    for (int channel = 0; channel < HistogramChannelCount; ++channel) {
        auto* button = new QRadioButton(ChannelLooks[channel].caption, this);
        channels_->addButton(button, channel);
        choice->addWidget(button);
    }
    channels_->button(HistogramGrey)->setChecked(true);
    connect(channels_, &QButtonGroup::idClicked, this,
            [this](int channel) { ChooseChannel(static_cast<HistogramChannel>(channel)); });
    choice->addStretch();
    layout->addLayout(choice);

    chart_ = new THistogramChart(this);
    chart_->PointedLevel = [this](int level) { ShowPointed(level); };
    layout->addWidget(chart_, 1);
    pointedLabel_ = new QLabel(" ", this);
    layout->addWidget(pointedLabel_);

    auto* figures = new QGridLayout;
    const char* headings[] = {"", "像素数", "平均值", "标准差", "最小值", "最大值", "中值"};
    for (int column = 0; column < 7; ++column)
        figures->addWidget(new QLabel(headings[column], this), 0, column, Qt::AlignRight);
    for (int channel = 0; channel < HistogramChannelCount; ++channel) {
        figures->addWidget(new QLabel(ChannelLooks[channel].caption, this), channel + 1, 0);
        for (int column = 0; column < 6; ++column) {
            figures_[channel][column] = new QLabel(this);
            figures->addWidget(figures_[channel][column], channel + 1, column + 1, Qt::AlignRight);
        }
    }
    layout->addLayout(figures);

    auto* buttons = new QHBoxLayout;
    auto* saveChart = new QPushButton("保存图片...", this);
    auto* saveCounts = new QPushButton("保存CSV...", this);
    connect(saveChart, &QPushButton::clicked, this, [this] { Application::RunGuarded([this] { SaveChart(); }); });
    connect(saveCounts, &QPushButton::clicked, this, [this] { Application::RunGuarded([this] { SaveCounts(); }); });
    buttons->addStretch();
    buttons->addWidget(saveChart);
    buttons->addWidget(saveCounts);
    layout->addLayout(buttons);

    connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
    timer_.setInterval(LookMilliseconds);
    // The labels are filled once before the first show: with nothing counted, the region says no
    // image is open and the figures are those of empty counts.
    ShowCounts();
}

void THistogramWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Counting happens at once on showing, without waiting for the timer's first tick.
    Refresh();
    timer_.start();
}

void THistogramWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

void THistogramWindow::Refresh()
{
    TForm2* active = workspace_.ActiveDocument();
    if (!active) {
        // The window clears only once, while something is still remembered, so later ticks with no
        // document change no labels.
        if (counted_ || document_) {
            document_ = nullptr;
            counted_ = false;
            histograms_ = {};
            threshold_.reset();
            ShowCounts();
        }
        return;
    }
    const PictureDocument& document = active->Document();
    // This is the whole picture as a selection, from (0, 0) to (ImageWidth - 1, ImageHeight - 1),
    // and RegionText compares against the same value to say 整幅图像.
    const TSelection whole{0, 0, document.ImageWidth - 1, document.ImageHeight - 1};
    const TSelection region = workspace_.CurrentTool() == ToolSelect
                                  ? ClampToPicture(workspace_.Selection(), document.ImageWidth, document.ImageHeight)
                                  : whole;
    // The count is skipped when nothing differs from the last one; a QPointer reads null once its
    // window is destroyed, so a closed window never matches the active one.
    if (counted_ && document_ == active && changes_ == document.ShownChanges() && region_ == region)
        return;
    document_ = active;
    changes_ = document.ShownChanges();
    region_ = region;
    counted_ = true;
    histograms_ = CountChannelLevels(document.ShownBitmap(), region);
    // The threshold of the operation that made the shown state, if it
    // hands one back.
    const StateOrigin& origin = document.History.CurrentOrigin();
    threshold_.reset();
    // Only a state made by an operation whose results dialog is not None carries a threshold; any
    // other state leaves the line off.
    if (origin.Making == StateMaking::Operation && origin.Operation->Results != ResultDialog::None)
        threshold_ = origin.Results.BinaryThreshold;
    ShowCounts();
}

void THistogramWindow::ChooseChannel(HistogramChannel channel)
{
    channel_ = channel;
    // Checking the button keeps the radio buttons in step when the channel is chosen by a call
    // rather than a click.
    channels_->button(channel)->setChecked(true);
    ShowCounts();
}

QString THistogramWindow::RegionText() const
{
    if (!counted_)
        return "没有打开的图像";
    const QString title = document_ ? document_->windowTitle() : QString();
    const TSelection& r = region_;
    // A region equal to the whole picture is named 整幅图像, and any other region is given by its
    // corners.
    if (r == TSelection{0, 0, document_->Document().ImageWidth - 1, document_->Document().ImageHeight - 1})
        return QString("%1：整幅图像").arg(title);
    return QString("%1：选区 (%2, %3) 到 (%4, %5)").arg(title).arg(r.SelLeft).arg(r.SelTop).arg(r.SelRight).arg(r.SelBottom);
}

QString THistogramWindow::FiguresText(HistogramChannel channel) const
{
    QStringList cells;
    for (const QLabel* cell : figures_[channel])
        cells << cell->text();
    return cells.join(' ');
}

QString THistogramWindow::PointedText() const
{
    // A single space keeps the label's line height when no level is pointed at.
    if (pointed_ < 0)
        return " ";
    return QString("%1 %2：%3 个像素")
        .arg(ChannelLooks[channel_].caption)
        .arg(pointed_)
        .arg(histograms_[channel_][pointed_]);
}

void THistogramWindow::ShowPointed(int level)
{
    pointed_ = level;
    pointedLabel_->setText(PointedText());
}

void THistogramWindow::ShowCounts()
{
    regionLabel_->setText(RegionText());
    for (int channel = 0; channel < HistogramChannelCount; ++channel) {
        // Every channel's row is refilled, not only the drawn one, so the table matches the counts
        // just taken.
        const LevelStatistics f = StatisticsOf(histograms_[channel]);
        const QString cells[6] = {QString::number(f.Count), QString::number(f.Mean, 'f', 2),
                                  QString::number(f.StandardDeviation, 'f', 2), QString::number(f.Minimum),
                                  QString::number(f.Maximum), QString::number(f.Median)};
        for (int column = 0; column < 6; ++column)
            figures_[channel][column]->setText(cells[column]);
    }
    // The chart and the pointed line are refreshed too, since both depend on channel_ and on the
    // counts.
    chart_->Show(histograms_[channel_], ChannelLooks[channel_].colour, threshold_);
    pointedLabel_->setText(PointedText());
}

void THistogramWindow::SaveAs(const char* fileName, const char* filter, void (THistogramWindow::*write)(const QString&))
{
    TSaveDialog dialog;
    dialog.FileName = fileName;
    dialog.Filter = filter;
    // A cancelled dialog writes nothing; otherwise the chosen name is passed to the given writer.
    if (dialog.Execute())
        (this->*write)(dialog.FileName);
}

void THistogramWindow::SaveChart() { SaveAs("直方图.png", "PNG图像(*.png)|*.png", &THistogramWindow::WriteChart); }

void THistogramWindow::SaveCounts() { SaveAs("直方图.csv", "CSV文件(*.csv)|*.csv", &THistogramWindow::WriteCounts); }

void THistogramWindow::WriteChart(const QString& fileName)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The chart is rendered at its current on-screen size and encoded as PNG in memory, then
    // written in one whole-file write.
    chart_->grab().toImage().save(&buffer, "PNG");
    WriteWholeFile(fileName, png);
}

// HistogramCsv receives every channel's counts, not only the channel that is drawn.
void THistogramWindow::WriteCounts(const QString& fileName) { WriteWholeFile(fileName, HistogramCsv(histograms_).toUtf8()); }
