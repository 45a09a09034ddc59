#pragma once
// The user actions of the soak: each a kind and four random numbers, drawn
// from a seed before the run and read against whatever the program shows
// when the action comes (an action with nothing to act on does nothing), so
// that any list of them replays the same way in a fresh program.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QTemporaryDir;
class QTimer;
class QWidget;
class ScriptedUi;
class TForm1;

struct SoakAction {
    int Kind = 0;
    int Numbers[4] = {};
};

// N actions drawn from the seed.
std::vector<SoakAction> DrawActions(std::uint64_t seed, int count);
// "kind:a,b,c,d" each, separated by spaces, and back.
QString EncodeActions(const std::vector<SoakAction>& actions);
std::vector<SoakAction> DecodeActions(const QString& text);
// What an action does, for the report.
QString DescribeAction(const SoakAction& action);

// One program under the soak: a main window with scripted answers to every
// box and dialog, and a folder for the files it writes.
class SoakProgram {
public:
    // corpus: a folder of good and damaged pictures that Open is given.
    explicit SoakProgram(const QString& corpus);
    ~SoakProgram();

    void Run(const SoakAction& action);
    // The invariants a user relies on; an empty text when all hold.
    QString Check() const;

private:
    void TriggerMenuItem(const SoakAction& action);
    void ClickTool(const SoakAction& action);
    void StrokeOnPicture(const SoakAction& action);
    void PictureMenu(const SoakAction& action);
    void HistoryDoubleClick(const SoakAction& action);
    void DragLayer(const SoakAction& action);
    void CloseDocument(const SoakAction& action);
    void ArrangeWindow(const SoakAction& action);
    void ResizeMainWindow(const SoakAction& action);
    void ChangeSetting(const SoakAction& action);
    void CloseOrRestorePalette();
    // A point of a widget in the main window, kept on the window: the mouse
    // cannot reach this window's widgets from outside it.
    QPoint OnWindow(const QWidget& widget, QPoint local) const;
    QPoint Clamped(QPoint at) const;
    // Queues the answers the next command may ask for.
    void QueueAnswers(int choice);

    // Closes the menus that other widgets run in a loop of their own (a
    // scroll bar's, a window's system menu), as a user would with Esc.
    std::unique_ptr<QTimer> menuCloser_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedUi> ui_;
    std::unique_ptr<TForm1> main_;
    QStringList pictures_;   // what Open is given to read
};
