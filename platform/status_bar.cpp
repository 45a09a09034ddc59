#include "platform/status_bar.h"

#include <QLabel>

TStatusBar::TStatusBar(const std::vector<int>& panelWidths, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    for (std::size_t i = 0; i < panelWidths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(panelWidths[i]);
        const bool last = i + 1 == panelWidths.size();
        if (!last)
            panel->setFixedWidth(panelWidths[i]);
        addWidget(panel, last ? 1 : 0);
        panels_.push_back(panel);
    }
    // As tall as Chinese text makes it from the start: a panel's first such
    // text, whose glyphs may come from a taller font, then moves nothing.
    panels_.front()->setText("灰度Ag");
    setFixedHeight(sizeHint().height());
    panels_.front()->clear();
}

void TStatusBar::SetPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < PanelCount())
        panels_[panel]->setText(text);
}

QString TStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? panels_[panel]->text() : QString();
}

QSize TStatusBar::minimumSizeHint() const { return {0, QStatusBar::minimumSizeHint().height()}; }
