// The frame around every image operation: which rectangle it may change,
// which history slot it writes, the busy cursor and the progress bar.
#include "core/document_window.h"

#include "platform/screen.h"
#include "tools/tool_palette.h"

#include <QProgressBar>

void TForm2::SetProgressBar(int position)
{
    if (ToolPalette)
        ToolPalette->ProgressBar1->setValue(position);
}

void TForm2::AdvanceProgressBar()
{
    // The bar ignores values past its end, so a long loop holds it there.
    if (ToolPalette)
        ToolPalette->ProgressBar1->setValue(ToolPalette->ProgressBar1->value() + 1);
}

void TForm2::ProgressTicks(std::int64_t count)
{
    if (count <= 0)
        return;
    if (ProgressStep <= 0) {
        // The counter only grows, so the bar moves at most once: at the tick
        // that finds the counter equal to the step.
        if (ProgressCounter == ProgressStep) {
            ProgressCounter = 0;
            AdvanceProgressBar();
        }
        ProgressCounter = static_cast<int>(ProgressCounter + count);
        return;
    }
    // Ticks until the counter next reaches the step, then one advance every
    // ProgressStep ticks.
    const std::int64_t untilFirst = ProgressStep - ProgressCounter + 1;
    if (count < untilFirst) {
        ProgressCounter = static_cast<int>(ProgressCounter + count);
        return;
    }
    const std::int64_t rest = count - untilFirst;
    const std::int64_t advances = 1 + rest / ProgressStep;
    ProgressCounter = static_cast<int>(1 + rest % ProgressStep);
    // Advances past the bar's 50 steps change nothing.
    for (std::int64_t i = 0; i < advances && i <= 50; ++i)
        AdvanceProgressBar();
}

void TForm2::BeginOperation()
{
    if (CurrentTool != ToolSelect)
        Selection = {0, 0, ImageWidth - 1, ImageHeight - 1};
    SetProgressBar(0);
    SavedCursor = Screen::Cursor();
    Screen::SetCursor(Screen::crHourGlass);
    HistoryNext = (HistoryCurrent + 1) % HistorySize;
    if (Selection.SelLeft < 0)
        Selection.SelLeft = 0;
    if (Selection.SelTop < 0)
        Selection.SelTop = 0;
    if (Selection.SelRight + 1 > ImageWidth)
        Selection.SelRight = ImageWidth - 1;
    if (Selection.SelBottom + 1 > ImageHeight)
        Selection.SelBottom = ImageHeight - 1;
    AdvanceProgressBar();
    ProgressArea = (Selection.SelRight - Selection.SelLeft) * (Selection.SelBottom - Selection.SelTop);
    ProgressStep = ProgressArea / 50;
    ProgressCounter = 0;
}

void TForm2::EndOperation()
{
    HistoryCurrent = HistoryNext;
    HistoryNext = (HistoryNext + 1) % HistorySize;
    if (HistoryNext == HistoryOldest)
        HistoryOldest = (HistoryOldest + 1) % HistorySize;
    ShowSlot(HistoryCurrent);
    RefreshHistoryList();
    Screen::SetCursor(SavedCursor);
    SetProgressBar(0);
}
