#include "document/picture_document.h"

#include "document/operation_loops.h"
#include "raster/bit_blt.h"

void PictureDocument::Fill(const TBitmap& picture)
{
    ImageWidth = picture.Width();
    ImageHeight = picture.Height();
    shown_.Assign(picture);
    History.Fill(picture);
}

void PictureDocument::ShowCurrentState()
{
    shown_.Assign(History.CurrentState());
    if (ShownBitmapChanged)
        ShownBitmapChanged();
}

void PictureDocument::BeginOperation(OperationFrame& frame)
{
    TSelection& selection = frame.Selection;
    if (!frame.RestrictToSelection)
        selection = {0, 0, ImageWidth - 1, ImageHeight - 1};
    frame.Progress.Reset();
    if (frame.Listener)
        frame.Listener->OperationBegun();
    // Only the edges past the picture are moved in: an inverted or empty
    // rectangle passes unchanged and changes nothing.
    if (selection.SelLeft < 0)
        selection.SelLeft = 0;
    if (selection.SelTop < 0)
        selection.SelTop = 0;
    if (selection.SelRight + 1 > ImageWidth)
        selection.SelRight = ImageWidth - 1;
    if (selection.SelBottom + 1 > ImageHeight)
        selection.SelBottom = ImageHeight - 1;
    frame.Progress.Advance();
    frame.Progress.Start(selection.SelLeft, selection.SelTop, selection.SelRight, selection.SelBottom);
}

void PictureDocument::EndOperation(OperationFrame& frame, const QString& label)
{
    History.CommitNextState(label);
    ShowCurrentState();
    if (frame.Listener) {
        frame.Listener->HistoryChanged(History.ListLines());
        frame.Listener->OperationEnded();
    }
}

OperationResults PictureDocument::RunOperation(const ImageOperation& operation,
                                               const OperationArguments& arguments, OperationFrame& frame)
{
    const QString label = operation.Label;
    BeginOperation(frame);
    OperationResults results;
    try {
        TBitmap& target = History.PrepareNextState(ImageWidth, ImageHeight);
        OperationPass pass{shown_, target, frame.Selection, frame.Progress};
        RunOperationKernel(operation, arguments, pass);
        results = pass.Results;
    } catch (...) {
        // Nothing was committed; the busy state ends all the same.
        if (frame.Listener)
            frame.Listener->OperationEnded();
        throw;
    }
    EndOperation(frame, label);
    return results;
}

void PictureDocument::CommitEdit(const QString& label, const std::function<void(TBitmap& picture)>& edit)
{
    TBitmap& next = History.PrepareNextState(ImageWidth, ImageHeight);
    BitBlt(next, 0, 0, ImageWidth, ImageHeight, shown_, 0, 0, SRCCOPY);
    edit(next);
    History.CommitNextState(label);
    ShowCurrentState();
}

bool PictureDocument::Undo()
{
    if (!History.StepBack())
        return false;
    ShowCurrentState();
    return true;
}

bool PictureDocument::Redo()
{
    if (!History.StepForward())
        return false;
    ShowCurrentState();
    return true;
}

bool PictureDocument::JumpToState(int index)
{
    if (!History.Jump(index))
        return false;
    ShowCurrentState();
    return true;
}
