#include "tools/tool_palette.h"

#include "core/history_commands.h"

#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

TForm3::TForm3(QWidget* owner) : QWidget(owner)
{
    setWindowTitle("Quorrelshop");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);

    auto* history = new QGroupBox("历史", this);
    auto* historyLayout = new QVBoxLayout(history);
    ListBox1 = new QListWidget(history);
    ListBox1->setFixedSize(98, 129);
    QFont bold = ListBox1->font();
    bold.setBold(true);
    bold.setPixelSize(12);
    ListBox1->setFont(bold);
    QPalette colours = ListBox1->palette();
    colours.setColor(QPalette::Base, QColor(0xA6, 0xCA, 0xF0));             // sky blue
    colours.setColor(QPalette::Text, palette().color(QPalette::Highlight));  // menu-highlight colour
    ListBox1->setPalette(colours);
    historyLayout->addWidget(ListBox1);
    layout->addWidget(history);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 50);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedSize(113, 16);
    layout->addWidget(ProgressBar1);
    layout->addStretch(1);

    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
}

void TForm3::ListBox1DblClick() { JumpToHistoryEntry(ListBox1->currentRow()); }

void TForm3::ProgressReset() { ProgressBar1->setValue(0); }

// The bar ignores values past its end, so a long loop holds it there.
void TForm3::ProgressStep() { ProgressBar1->setValue(ProgressBar1->value() + 1); }

void TForm3::HistoryChanged(const QStringList& lines)
{
    ListBox1->clear();
    ListBox1->addItems(lines);
}

void TForm3::OperationEnded() { ProgressBar1->setValue(0); }
