/*
 * Plays the soak's user actions against a live main window. DrawActions turns a seed into weighted
 * kinds with four numbers each; EncodeActions and DecodeActions carry such a list as text.
 * SoakProgram::Run first queues scripted answers built from the fourth number, then hands the
 * action to the handler for its kind. Each handler picks its target by taking a number modulo the
 * count of what exists at that moment, and returns without acting when there is nothing to act on.
 * Afterwards Run closes leftover popups, ends a system-menu move with Esc and flushes events and
 * deferred deletions. A 20 ms timer closes other popups while handlers run.
 */
#include "tests/soak/soak_actions.h"

#include "core/document_window.h"
#include "core/new_dialog.h"
#include "core/workspace.h"
#include "platform/shape.h"
#include "platform/up_down.h"
#include "shell/capture_overlay.h"
#include "shell/main_window.h"
#include "tests/support/menu_items.h"
#include "tests/support/scripted_ui.h"
#include "tools/drawing_settings_bar.h"
#include "tools/tool_palette.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <random>

namespace {

// The order is load-bearing: Weights and KindNames are indexed by it, DecodeActions clamps into
// 0..KindCount-1, and encoded lists store the number, so reordering changes what a saved list
// replays.
enum Kind {
    MenuItem, Tool, Stroke, ContextMenu, History, Layer, CloseWindow, Arrange, Resize, Setting, Palette, KindCount
};

// How often each kind comes: mostly menu commands and strokes.
constexpr int Weights[KindCount] = {30, 12, 25, 8, 4, 4, 5, 5, 2, 4, 1};

// Indexed by an action's Kind, so DescribeAction relies on the kind lying in 0..KindCount-1;
// DecodeActions clamps to keep decoded lists in range.
const char* const KindNames[KindCount] = {"menu item", "tool button", "stroke on the picture", "context menu",
                                          "history double click", "layer drag", "close a document",
                                          "arrange a document window", "resize the main window",
                                          "drawing setting", "close or restore the palette"};

// Keeps only subwindows whose widget is a TForm2, so CloseDocument and ArrangeWindow never touch a
// subwindow that holds anything else.
QList<QMdiSubWindow*> DocumentFrames(const QMdiArea& area)
{
    QList<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : area.subWindowList())
        if (dynamic_cast<TForm2*>(frame->widget()))
            frames << frame;
    return frames;
}

// A point of a widget, as a fraction of its size in thousandths that may
// reach a little past its edges.
QPoint PointIn(const QWidget& widget, int xThousandths, int yThousandths)
{
    // The widget is widened by 20 pixels on each side before the fraction is taken, giving
    // -20..size+19. For example, a 200-pixel-wide widget gives -20 at 0, 100 at 500 and 219 at
    // 999; the modulo folds the six-digit numbers into 0..999.
    return {(widget.width() + 40) * (xThousandths % 1000) / 1000 - 20,
            (widget.height() + 40) * (yThousandths % 1000) / 1000 - 20};
}

// Answers one dialog: cancel it, accept it, or type letters into its fields
// and accept; the capture overlay is dragged on, clicked, or left with Esc.
void AnswerDialog(QDialog& dialog, int choice)
{
    // The capture overlay is answered first and by pointer. The start point lies at 20..319 by
    // 20..219, and choice % 3 selects a 60 x 40 drag, a click or Esc.
    if (dynamic_cast<TForm17*>(&dialog)) {
        const QPoint from(20 + choice % 300, 20 + choice % 200);
        switch (choice % 3) {
        case 0:
            QTest::mousePress(&dialog, Qt::LeftButton, {}, from);
            QTest::mouseMove(&dialog, from + QPoint(60, 40));
            QTest::mouseRelease(&dialog, Qt::LeftButton, {}, from + QPoint(60, 40));
            break;
        case 1: QTest::mouseClick(&dialog, Qt::LeftButton, {}, from); break;
        default: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        }
        return;
    }
    // Choice 35 gives "abc" and "0" at once; choice 1 gives "2" and "2". The values outside the
    // usual range exercise the dialog's handling of bad input before Button2 is clicked.
    if (auto* blank = dynamic_cast<TForm15*>(&dialog)) {
        blank->Edit1->setText(choice % 5 == 0 ? "abc" : QString::number(1 + choice % 240));
        blank->Edit2->setText(choice % 7 == 0 ? "0" : QString::number(1 + choice % 180));
        blank->Button2->click();
        return;
    }
    // Ends with the last default button, or with the first button when none is default; it stays
    // null when the dialog has no push button, and then only Esc can close the dialog.
    QPushButton* accept = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault() || !accept)
            accept = button;
    // 0 cancels, 1 accepts as the dialog stands, and 2 overwrites every editable field with "abc"
    // before falling through to accept.
    switch (choice % 3) {
    case 0:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case 2:
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
            if (!field->isReadOnly())
                field->setText("abc");
        [[fallthrough]];
    default:
        if (accept)
            accept->click();
        break;
    }
}

}  // namespace

// The weights sum to 100, so each kind comes with its weight as a percentage, such as menu items
// 30 % of the time. Each number is drawn uniformly from 0..999999, and one engine seeded once
// makes the whole list repeatable.
std::vector<SoakAction> DrawActions(std::uint64_t seed, int count)
{
    std::mt19937_64 random(seed);
    std::discrete_distribution<int> kind(std::begin(Weights), std::end(Weights));
    std::uniform_int_distribution<int> number(0, 999999);
    std::vector<SoakAction> actions(count);
    for (SoakAction& action : actions) {
        action.Kind = kind(random);
        for (int& n : action.Numbers)
            n = number(random);
    }
    return actions;
}

// Kind 2 with numbers 5, 6, 7, 8 becomes "2:5,6,7,8".
QString EncodeActions(const std::vector<SoakAction>& actions)
{
    QStringList words;
    for (const SoakAction& a : actions)
        words << QString("%1:%2,%3,%4,%5").arg(a.Kind).arg(a.Numbers[0]).arg(a.Numbers[1]).arg(a.Numbers[2]).arg(a.Numbers[3]);
    return words.join(' ');
}

// Missing or unreadable fields read as 0 through value() and toInt(), and the kind is clamped. So
// "3:1,2" gives kind 3 with numbers 1, 2, 0, 0, and "99:..." gives the last kind.
std::vector<SoakAction> DecodeActions(const QString& text)
{
    std::vector<SoakAction> actions;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(':');
        const QStringList numbers = parts.value(1).split(',');
        SoakAction action;
        action.Kind = std::clamp(parts[0].toInt(), 0, KindCount - 1);
        for (int i = 0; i < 4; ++i)
            action.Numbers[i] = numbers.value(i).toInt();
        actions.push_back(action);
    }
    return actions;
}

QString DescribeAction(const SoakAction& action)
{
    return QString("%1 (%2, %3, %4, %5)")
        .arg(KindNames[action.Kind])
        .arg(action.Numbers[0])
        .arg(action.Numbers[1])
        .arg(action.Numbers[2])
        .arg(action.Numbers[3]);
}

SoakProgram::SoakProgram(const QString& corpus)
    : folder_(std::make_unique<QTemporaryDir>()), ui_(std::make_unique<ScriptedUi>())
{
    // Sorted after the walk so that the same number picks the same file regardless of the order
    // the directory walk returns.
    QDirIterator files(corpus, {"*.bmp", "*.jpg", "*.jpeg", "*.png", "*.dat"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        pictures_ << files.next();
    pictures_.sort();
    // Not among the save targets QueueAnswers names, so Open is also given a path that does not
    // exist. The list is never empty, which keeps the modulo in QueueAnswers from dividing by
    // zero.
    pictures_ << folder_->filePath("missing.bmp");
    main_ = std::make_unique<TForm1>();
    main_->show();
    QCoreApplication::processEvents();
    menuCloser_ = std::make_unique<QTimer>();
    // Leaves the active document's picture and marquee menus open, because PictureMenu opens those
    // itself and clicks into them before Run closes what remains.
    QObject::connect(menuCloser_.get(), &QTimer::timeout, [this] {
        QWidget* popup = QApplication::activePopupWidget();
        TForm2* document = main_->Shared().ActiveDocument();
        if (popup && !(document && (popup == &document->PictureMenu() || popup == &document->MarqueeMenu())))
            popup->close();
    });
    menuCloser_->start(20);
}

SoakProgram::~SoakProgram()
{
    // Reset explicitly because members would otherwise be destroyed in reverse order, main_ before
    // menuCloser_, leaving a window in which the timer's lambda could still dereference main_.
    menuCloser_.reset();
    main_.reset();
    ui_.reset();
}

QPoint SoakProgram::OnWindow(const QWidget& widget, QPoint local) const
{
    return Clamped(widget.mapTo(main_.get(), local));
}

QPoint SoakProgram::Clamped(QPoint at) const
{
    // Clamps to 0..width-1 and 0..height-1, so a point pushed past an edge lands on the outermost
    // pixel instead.
    return {std::clamp(at.x(), 0, main_->width() - 1), std::clamp(at.y(), 0, main_->height() - 1)};
}

void SoakProgram::QueueAnswers(int choice)
{
    // Every queue is replaced, so answers one action leaves unused do not reach the next. For
    // choice 7: IDOK first; Open gets pictures_[3 % size] and a save gets the unwritable path; the
    // colour is 7, since 7 % 3 is nonzero; the dialogs are answered with 7 and then 1.
    ui_->BoxAnswers = {std::array{IDYES, IDNO, IDCANCEL, IDOK}[choice % 4], IDNO, IDCANCEL};
    const QString targets[] = {folder_->filePath("saved.bmp"), folder_->filePath("saved.png"), folder_->path(),
                               "/proc/no/such/folder/x.bmp"};
    ui_->FileAnswers = {choice % 2 ? pictures_[(choice / 2) % pictures_.size()] : targets[(choice / 2) % 4],
                        targets[choice % 4], QString()};
    ui_->ColourAnswers = {choice % 3 ? std::optional<TColor>(TColor(choice & 0xFFFFFF)) : std::nullopt};
    ui_->DialogActions.clear();
    // Two dialog answers, the second from choice / 7, so a command that opens a second dialog is
    // answered in a different way.
    for (int answer : {choice, choice / 7})
        ui_->DialogActions.push_back([answer](QDialog& dialog) { AnswerDialog(dialog, answer); });
}

void SoakProgram::Run(const SoakAction& action)
{
    // The fourth number shapes the answers and also the handlers: the stroke button, the step
    // count and the stroke's end y.
    QueueAnswers(action.Numbers[3]);
    switch (action.Kind) {
    case MenuItem: TriggerMenuItem(action); break;
    case Tool: ClickTool(action); break;
    case Stroke: StrokeOnPicture(action); break;
    case ContextMenu: PictureMenu(action); break;
    case History: HistoryDoubleClick(action); break;
    case Layer: DragLayer(action); break;
    case CloseWindow: CloseDocument(action); break;
    case Arrange: ArrangeWindow(action); break;
    case Resize: ResizeMainWindow(action); break;
    case Setting: ChangeSetting(action); break;
    case Palette: CloseOrRestorePalette(); break;
    }
    // Whatever popup the action left open, the user closes.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // A document window told to move or size from its system menu follows
    // the mouse until a click or a key ends that; the user presses Esc.
    if (qobject_cast<QMdiSubWindow*>(QWidget::mouseGrabber()))
        QTest::keyClick(main_->windowHandle(), Qt::Key_Escape);
    // Deferred deletions are delivered by hand so windows closed during the action are destroyed
    // before Check counts slots and frames.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What the answers recorded is not needed any more.
    ui_->Boxes.clear();
    ui_->Errors.clear();
    ui_->DialogTitles.clear();
}

void SoakProgram::TriggerMenuItem(const SoakAction& action)
{
    const QList<QAction*> items = LeafMenuItems(*main_->menuBar());
    // Items are taken from the live menu bar, so one number can hit different commands as menus
    // change.
    QAction* item = items[action.Numbers[0] % items.size()];
    // Leaving the program would end the run; it has tests of its own.
    if (item->isEnabled() && item->objectName() != "N5")
        item->trigger();
}

void SoakProgram::ClickTool(const SoakAction& action)
{
    TForm3* palette = main_->Palette;
    // With the palette closed or minimised there are no buttons to reach.
    if (!palette || !palette->isVisible())
        return;
    const QList<QToolButton*> buttons = palette->findChildren<QToolButton*>();
    QToolButton* button = buttons[action.Numbers[0] % buttons.size()];
    QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {},
                      OnWindow(*button, button->rect().center()));
}

void SoakProgram::StrokeOnPicture(const SoakAction& action)
{
    TForm2* document = main_->Shared().ActiveDocument();
    if (!document)
        return;
    QWindow* window = main_->windowHandle();
    QWidget& view = document->PictureView();
    // Past the picture's edges, but inside its document window: its frame
    // is the window's, not the picture's.
    const QRect inside = document->rect().adjusted(1, 1, -1, -1);
    // The point is mapped into the document window and kept one pixel inside it, then mapped onto
    // the main window.
    const auto at = [&](int x, int y) {
        const QPoint local = view.mapTo(document, PointIn(view, x, y));
        return OnWindow(*document, {std::clamp(local.x(), inside.left(), inside.right()),
                                    std::clamp(local.y(), inside.top(), inside.bottom())});
    };
    // One stroke in five uses the right button.
    const Qt::MouseButton button = action.Numbers[3] % 5 == 0 ? Qt::RightButton : Qt::LeftButton;
    QTest::mousePress(window, button, {}, at(action.Numbers[0], action.Numbers[1]));
    const int steps = 1 + action.Numbers[3] % 4;
    // One to four moves step linearly from start to end. For example, x from 100 to 600 in 2 steps
    // moves to 350, then 600.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, at(action.Numbers[0] + (action.Numbers[2] - action.Numbers[0]) % 1000 * i / steps,
                                    action.Numbers[1] + (action.Numbers[3] - action.Numbers[1]) % 1000 * i / steps));
    QTest::mouseRelease(window, button, {}, at(action.Numbers[2], action.Numbers[3]));
}

void SoakProgram::PictureMenu(const SoakAction& action)
{
    TForm2* document = main_->Shared().ActiveDocument();
    if (!document)
        return;
    QWidget& view = document->PictureView();
    // Inside the marquee when it shows, so that its own menu opens.
    const QPoint local = document->Marquee().Visible() && action.Numbers[1] % 2
                             ? document->Marquee().Box().center().toPoint()
                             : PointIn(view, action.Numbers[0], action.Numbers[1]);
    QTest::mouseClick(main_->windowHandle(), Qt::RightButton, {}, OnWindow(view, local));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // One time in five the menu is left open without a choice, for Run to close.
    if (!menu || action.Numbers[2] % 5 == 0)
        return;
    const QList<QAction*> items = menu->actions();
    QAction* item = items[action.Numbers[2] % items.size()];
    // The click goes through the menu's own window, at the item's centre.
    if (item->isEnabled() && menu->windowHandle())
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void SoakProgram::HistoryDoubleClick(const SoakAction& action)
{
    TForm3* palette = main_->Palette;
    if (!palette || !palette->isVisible() || palette->ListBox1->count() == 0)
        return;
    QListWidget& list = *palette->ListBox1;
    // The row is chosen modulo the list's current length; the early return keeps that count above
    // zero.
    const QRect row = list.visualItemRect(list.item(action.Numbers[0] % list.count()));
    QTest::mouseDClick(main_->windowHandle(), Qt::LeftButton, {},
                       OnWindow(*list.viewport(), row.center()));
}

void SoakProgram::DragLayer(const SoakAction& action)
{
    TForm2* document = main_->Shared().ActiveDocument();
    if (!document || document->PasteLayer().isHidden())
        return;
    QWindow* window = main_->windowHandle();
    QWidget& layer = document->PasteLayerView();
    const QPoint grab = OnWindow(layer, PointIn(layer, action.Numbers[0], action.Numbers[1]));
    // Each shift component lies in -100..99, and both moves are clamped so the drag stays on the
    // main window.
    const QPoint shift(action.Numbers[2] % 200 - 100, action.Numbers[3] % 200 - 100);
    QTest::mousePress(window, Qt::LeftButton, {}, grab);
    QTest::mouseMove(window, Clamped(grab + shift / 2));
    QTest::mouseMove(window, Clamped(grab + shift));
    QTest::mouseRelease(window, Qt::LeftButton, {}, Clamped(grab + shift));
}

void SoakProgram::CloseDocument(const SoakAction& action)
{
    const QList<QMdiSubWindow*> frames = DocumentFrames(*main_->ClientArea);
    if (!frames.isEmpty())
        frames[action.Numbers[0] % frames.size()]->close();
}

void SoakProgram::ArrangeWindow(const SoakAction& action)
{
    const QList<QMdiSubWindow*> frames = DocumentFrames(*main_->ClientArea);
    if (frames.isEmpty())
        return;
    QMdiSubWindow* frame = frames[action.Numbers[0] % frames.size()];
    // Numbers[1] % 4 selects maximise, restore, minimise or a title-bar click.
    switch (action.Numbers[1] % 4) {
    case 0: frame->showMaximized(); break;
    case 1: frame->showNormal(); break;
    case 2: frame->showMinimized(); break;
    default:
        // A click on its title bar.
        QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {}, OnWindow(*frame, QPoint(40, 8)));
        break;
    }
}

void SoakProgram::ResizeMainWindow(const SoakAction& action)
{
    // Width 300..1299, height 250..999.
    main_->resize(300 + action.Numbers[0] % 1000, 250 + action.Numbers[1] % 750);
}

void SoakProgram::ChangeSetting(const SoakAction& action)
{
    TDrawingSettingsBar& bar = *main_->DrawingSettings;
    // The palette's own Shape1 joins the list only while the palette exists; a null or hidden
    // target does nothing.
    QWidget* targets[] = {bar.Shape1, bar.Shape2, bar.Shape3, bar.CheckBox1, bar.RadioButton1,
                          bar.RadioButton2, bar.UpDown1, bar.ComboBox1, main_->Palette ? main_->Palette->Shape1 : nullptr};
    QWidget* target = targets[action.Numbers[0] % std::size(targets)];
    if (!target || !target->isVisible())
        return;
    // activated is emitted by hand because setCurrentIndex alone does not emit it, and the program
    // reacts to activated.
    if (target == bar.ComboBox1) {
        bar.ComboBox1->setCurrentIndex(action.Numbers[1] % 3);
        emit bar.ComboBox1->activated(bar.ComboBox1->currentIndex());
        return;
    }
    QPoint local = target->rect().center();
    // Three pixels from the top or the bottom edge, so either half of the control gets clicked.
    if (target == bar.UpDown1)
        local.setY(action.Numbers[1] % 2 ? 3 : target->height() - 3);
    QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {}, OnWindow(*target, local));
}

void SoakProgram::CloseOrRestorePalette()
{
    QWidget* frame = main_->Palette ? main_->Palette->parentWidget() : nullptr;
    if (!frame)
        return;
    // Closed, it lies minimised; a double click on its title bar restores it.
    if (frame->isMinimized())
        QTest::mouseDClick(main_->windowHandle(), Qt::LeftButton, {}, OnWindow(*frame, QPoint(40, 8)));
    else
        frame->close();
}
