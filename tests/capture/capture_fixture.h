#pragma once
// The main window on a real X server for the capture tests, with a known
// pattern to put on the screen.
#include "core/document_window.h"
#include "shell/capture_settings_dialog.h"
#include "tests/shell/main_window_fixture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

inline bool RealScreen() { return QGuiApplication::platformName() == "xcb"; }

// The screen's size in its own pixels, whatever the scale factor.
inline QSize ScreenPixels()
{
    const QScreen& screen = *QGuiApplication::primaryScreen();
    return screen.size() * screen.devicePixelRatio();
}

// A window at a known place showing red with a blue square at its centre:
// 40 to 59 across and 30 to 49 down when it is 100 x 80.
class PatternWindow : public QWidget {
public:
    explicit PatternWindow(const QRect& place = QRect(1000, 800, 100, 80))
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setGeometry(place);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 0, 0));
        painter.fillRect(QRect(40, 30, 20, 20), QColor(0, 0, 255));
    }
};

class Capture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        if (!RealScreen())
            GTEST_SKIP() << "needs a real X server (the test command starts one)";
        MainWindowFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }
    void TearDown() override
    {
        if (!RealScreen())
            return;
        MainWindowFixture::TearDown();
    }
    // Answers the settings dialog: at once, or after minimising.
    void ChooseInSettings(bool afterMinimising)
    {
        ui_->DialogActions.push_back([afterMinimising](QDialog& dialog) {
            auto& settings = dynamic_cast<TForm16&>(dialog);
            settings.RadioButton2->setChecked(afterMinimising);
            settings.Button1->click();
        });
    }
    TForm2* CapturedDocument() const
    {
        TForm2* document = Shared().ActiveDocument();
        return document && document->windowTitle() == "截屏" ? document : nullptr;
    }
};
