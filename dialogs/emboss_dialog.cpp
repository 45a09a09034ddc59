/*
 * Builds the emboss dialog: eight exclusive tool buttons, each with an arrow toward the centre,
 * ring a painted relief in a 3 x 3 grid, and a field below holds the plane's grey level. A click
 * stores the button's direction code from the Buttons table in EmbossDirection. OK passes that
 * code, then the grey text, to the check. Each showing puts back direction 1 and its button.
 */
#include "dialogs/emboss_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QToolButton>
#include <cmath>

namespace {

// Each button's place in the 3 x 3 square and the direction it chooses.
struct DirectionButton {
    int row, column, direction;
};
// Indexed by button number minus one. Directions run 1..8 clockwise on screen from the right-hand
// button: 1 right, 2 bottom right, 3 bottom, 4 bottom left, 5 left, 6 top left, 7 top, 8 top
// right.
constexpr DirectionButton Buttons[8] = {
    {0, 0, 6}, {0, 1, 7}, {0, 2, 8}, {1, 0, 5}, {1, 2, 1}, {2, 0, 4}, {2, 1, 3}, {2, 2, 2},
};

constexpr int GlyphSize = 24;

// An arrow from the button's place toward the middle of the square.
QPixmap ArrowGlyph(int row, int column)
{
    QPixmap glyph(GlyphSize, GlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    // The vector points from the button's cell to the centre cell (1,1). For example, top left
    // (0,0) gives (1,1) with length √2, which makes a diagonal arrow down and right. No table cell
    // is the centre, so length is never zero.
    const double dx = 1 - column, dy = 1 - row;
    const double length = std::hypot(dx, dy);
    const QPointF along(dx / length, dy / length);
    const QPointF across(-along.y(), along.x());
    const QPointF centre(GlyphSize / 2.0, GlyphSize / 2.0);
    // The shaft spans 8 pixels either side of the glyph's centre (12,12). It stops 3 pixels short
    // of the tip, inside a triangular head 6 pixels deep and 8 wide.
    const QPointF tail = centre - along * 8;
    const QPointF tip = centre + along * 8;
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tail, tip - along * 3);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - along * 6 + across * 4);
    head.lineTo(tip - along * 6 - across * 4);
    head.closeSubpath();
    painter.fillPath(head, Qt::black);
    return glyph;
}

// A small relief: a raised disc lit from the upper left on a grey plane.
QPixmap ReliefPicture()
{
    constexpr int size = 64;
    QPixmap picture(size, size);
    picture.fill(QColor(128, 128, 128));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (24,24) lies up and left of the disc's centre (32,32), which makes the
    // disc bright at the upper left. Pale top and left edges and dark right and bottom edges bevel
    // the plane the same way.
    QRadialGradient light(QPointF(24, 24), 30);
    light.setColorAt(0, QColor(235, 235, 235));
    light.setColorAt(1, QColor(70, 70, 70));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(QRectF(10, 10, 44, 44));
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.drawLine(0, 0, size - 1, 0);
    painter.drawLine(0, 0, 0, size - 1);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawLine(size - 1, 0, size - 1, size - 1);
    painter.drawLine(0, size - 1, size - 1, size - 1);
    return picture;
}

}  // namespace

TForm11::TForm11(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "浮雕效果", &operation, "error!")
{
    AddHeader("请选择浮雕时的光照方向");
    auto* square = new QGridLayout;
    square->setSpacing(2);
    for (int n = 0; n < 8; ++n) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString("SpeedButton%1").arg(n + 1));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setIcon(ArrowGlyph(Buttons[n].row, Buttons[n].column));
        button->setIconSize(QSize(GlyphSize, GlyphSize));
        button->setFixedSize(GlyphSize + 8, GlyphSize + 8);
        square->addWidget(button, Buttons[n].row, Buttons[n].column, Qt::AlignCenter);
        connect(button, &QToolButton::clicked, this, [this, n] { SpeedButtonClick(n + 1); });
        SpeedButtons[n] = button;
    }
    Image1 = new QLabel(this);
    Image1->setPixmap(ReliefPicture());
    square->addWidget(Image1, 1, 1, Qt::AlignCenter);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(square);
    centred->addStretch(1);
    Body()->addLayout(centred);

    auto* greyRow = new QHBoxLayout;
    auto* greyLabel = new QLabel("浮雕平面的灰度值：", this);
    Edit1 = new QLineEdit("128", this);
    greyLabel->setBuddy(Edit1);
    greyRow->addWidget(greyLabel);
    greyRow->addWidget(Edit1);
    greyRow->addWidget(new QLabel("（]注意在0到255之间）", this));
    Body()->addLayout(greyRow);
    AddButtons();
    SpeedButtons[4]->setChecked(true);
}

// button is 1-based; the table turns it into a direction, so button 5 gives 1, not 5.
void TForm11::SpeedButtonClick(int button) { EmbossDirection = Buttons[button - 1].direction; }

void TForm11::FormShow()
{
    // The value and the checked button are reset together, so they agree each time the dialog
    // reappears.
    EmbossDirection = 1;
    SpeedButtons[4]->setChecked(true);
}

QStringList TForm11::FieldTexts() const { return {QString::number(EmbossDirection), Edit1->text()}; }
