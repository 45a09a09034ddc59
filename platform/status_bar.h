#pragma once
// A status bar of fixed-width text panels, numbered from 0.
#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;

class TStatusBar : public QStatusBar {
public:
    // One panel per width; the last one takes what is left.
    TStatusBar(const std::vector<int>& panelWidths, QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    int PanelCount() const { return static_cast<int>(panels_.size()); }

    // The panels never hold the window wider than the user makes it: what
    // does not fit is cut off at the right.
    QSize minimumSizeHint() const override;

private:
    std::vector<QLabel*> panels_;
};
