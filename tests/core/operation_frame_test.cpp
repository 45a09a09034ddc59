// An operation on a document window: the caller decides whether the
// selection restricts it, the cursor is the hourglass while it runs, and the
// palette's progress bar moves and returns to its start.
#include "platform/screen.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <set>

namespace {

class WindowOperation : public DocumentFixture {
protected:
    TForm2& Document(int width = 8, int height = 6)
    {
        MakeVariedPicture(picture_, width, height);
        return OpenDocument(picture_);
    }
    int ChangedPixelCount(TForm2& document) const
    {
        const std::vector<TColor> before = PixelsOf(picture_), after = PixelsOf(document.Document().ShownBitmap());
        int changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i];
        return changed;
    }
    TBitmap picture_;
};

TEST_F(WindowOperation, AConfinedOperationChangesOnlyTheSelection)
{
    const struct {
        bool confined;
        TSelection selection;
        int changed;
    } cases[] = {
        {true, {2, 1, 4, 3}, 9},
        {true, {-5, -2, 100, 2}, 24},   // clamped to the picture
        {false, {2, 1, 4, 3}, 48},
        {false, {-5, -5, -1, -1}, 48},
    };
    for (const auto& c : cases) {
        TForm2& document = Document();
        tools_->SetSelection(c.selection);
        document.ApplyOperation(Operation("N31"), {}, c.confined);
        EXPECT_EQ(ChangedPixelCount(document), c.changed) << c.confined << " " << c.selection.SelRight;
    }
    // The frame leaves its clamped rectangle in the shared selection.
    EXPECT_EQ(std::make_tuple(Shared().Selection().SelLeft, Shared().Selection().SelTop, Shared().Selection().SelRight, Shared().Selection().SelBottom),
              std::make_tuple(0, 0, 7, 5));
}

TEST_F(WindowOperation, TheHourglassAndTheProgressBarFollowTheRun)
{
    TForm2& document = Document(400, 300);
    std::vector<int> barValues;
    std::set<int> cursorsWhileMoving;
    QObject::connect(palette_->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
        barValues.push_back(value);
        if (value > 0)
            cursorsWhileMoving.insert(Screen::Cursor());
    });
    Screen::SetCursor(Screen::crCross);
    document.ApplyOperation(Operation("N31"), {}, false);
    EXPECT_EQ(cursorsWhileMoving, std::set<int>{Screen::crHourGlass});
    EXPECT_EQ(Screen::Cursor(), Screen::crCross);
    ASSERT_FALSE(barValues.empty());
    EXPECT_EQ(*std::max_element(barValues.begin(), barValues.end()), 50);
    EXPECT_EQ(palette_->ProgressBar1->value(), 0);
    Screen::SetCursor(Screen::crDefault);
}

// Redrawing the bar costs more than a step of a fast operation: however long
// the run takes, the bar is redrawn at most once a frame (16 ms), plus once
// when it returns to its start.
TEST_F(WindowOperation, TheProgressBarIsRedrawnAtMostOnceAFrame)
{
    TForm2& document = Document(400, 300);
    palette_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette_.get()));
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    palette_->ProgressBar1->installEventFilter(&count);
    QElapsedTimer run;
    run.start();
    document.ApplyOperation(Operation("N22"), {}, false);
    const qint64 milliseconds = run.elapsed();
    palette_->ProgressBar1->removeEventFilter(&count);
    EXPECT_LE(count.paints, milliseconds / 16 + 2) << milliseconds << " ms";
    EXPECT_EQ(palette_->ProgressBar1->value(), 0);
}

}  // namespace
