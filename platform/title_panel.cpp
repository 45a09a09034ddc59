/*
 * Builds a raised, centred label whose bold font is the parent's point size plus extraPoints. With
 * a 9-point font and extraPoints 2, it is 11 points.
 */
#include "platform/title_panel.h"

#include <QLabel>

QLabel* MakeTitlePanel(const QString& text, QWidget* parent, int minimumHeight, int extraPoints)
{
    auto* panel = new QLabel(text, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(minimumHeight);
    QFont font = panel->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + extraPoints);
    panel->setFont(font);
    return panel;
}
