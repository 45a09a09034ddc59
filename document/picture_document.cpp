/*
 * Keeps the shown raster and the history ring in step. An operation reads the shown raster,
 * strokes included, and writes into the state the ring prepares. That state becomes current only
 * at EndOperation's commit, after which ShowCurrentState copies it into the shown raster and bumps
 * the change count. CommitEdit keeps the same prepare, write, commit, show order without a frame,
 * and Undo, Redo and JumpToState only move the ring and show where it lands.
 */
#include "document/picture_document.h"

#include "document/operation_loops.h"
#include "ops/random_number.h"
#include "raster/bit_blt.h"

#include <cstring>

void PictureDocument::Fill(const TBitmap& picture)
{
    ImageWidth = picture.Width();
    ImageHeight = picture.Height();
    shown_.Assign(picture);
    History.Fill(picture);
    ++shownChanges_;
}

void PictureDocument::NoteOpenedFile(const QString& fileName)
{
    // Marks the current state, the only one right after Fill, as read from the file; openedFile_
    // keeps the name once the ring drops that state.
    StateOrigin& origin = History.HistoryOrigins[History.HistoryCurrent];
    origin.Making = StateMaking::OpenedFile;
    origin.FileName = fileName;
    openedFile_ = fileName;
}

void PictureDocument::ShowCurrentState()
{
    shown_.Assign(History.CurrentState());
    ++shownChanges_;
    if (ShownBitmapChanged)
        ShownBitmapChanged();
}

bool PictureDocument::ShownHasStrokes() const
{
    // A stroke gives the shown raster pixels of its own; only then are the
    // pixels compared.
    const TBitmap& state = History.CurrentState();
    // A shown raster sharing the state's pixels cannot hold strokes, so the byte compare is
    // skipped.
    if (shown_.SharesPixelsWith(state))
        return false;
    if (shown_.Width() != state.Width() || shown_.Height() != state.Height())
        return true;
    return state.BufferBytes() > 0 && std::memcmp(shown_.Bits(), state.Bits(), state.BufferBytes()) != 0;
}

void PictureDocument::BeginOperation(OperationFrame& frame)
{
    TSelection& selection = frame.Selection;
    // Unrestricted, a 640 x 480 picture gives 0,0,639,479, whatever the selection held.
    if (!frame.RestrictToSelection)
        selection = {0, 0, ImageWidth - 1, ImageHeight - 1};
    frame.Progress.Reset();
    if (frame.Listener)
        frame.Listener->OperationBegun();
    // The clamped rectangle goes back through the reference, so the caller and the recorded origin
    // both see it.
    selection = ClampToPicture(selection, ImageWidth, ImageHeight);
    frame.Progress.Advance();
    frame.Progress.Start(selection.SelLeft, selection.SelTop, selection.SelRight, selection.SelBottom);
}

void PictureDocument::EndOperation(OperationFrame& frame, const QString& label, const StateOrigin& origin)
{
    History.CommitNextState(label, origin);
    ShowCurrentState();
    if (frame.Listener) {
        frame.Listener->HistoryChanged(History.ListLines());
        frame.Listener->OperationEnded();
    }
}

OperationResults PictureDocument::RunOperation(const ImageOperation& operation,
                                               const OperationArguments& arguments, OperationFrame& frame,
                                               const QStringList& fields)
{
    StateOrigin origin;
    origin.Making = StateMaking::Operation;
    origin.Operation = &operation;
    origin.Fields = fields;
    origin.Width = ImageWidth;
    origin.Height = ImageHeight;
    origin.Background = arguments.ClearColour;
    // Taken before the kernel runs, while the shown raster can still differ from the current
    // state.
    origin.StartedFromStrokes = ShownHasStrokes();
    BeginOperation(frame);
    origin.Region = frame.Selection;
    // Read after BeginOperation and before the kernel, so the two states bracket just the kernel's
    // draws.
    origin.RandomStateBefore = RandomNumberState();
    try {
        // The kernel writes only into the prepared state; a throw before EndOperation leaves the
        // current state and the shown raster as they were.
        TBitmap& target = History.PrepareNextState(ImageWidth, ImageHeight);
        OperationPass pass{shown_, target, frame.Selection, frame.Progress};
        RunOperationKernel(operation, arguments, pass);
        origin.Results = pass.Results;
    } catch (...) {
        // Nothing was committed; the busy state ends all the same.
        if (frame.Listener)
            frame.Listener->OperationEnded();
        throw;
    }
    origin.RandomStateAfter = RandomNumberState();
    EndOperation(frame, operation.Label, origin);
    return origin.Results;
}

void PictureDocument::CommitEdit(const QString& label, const std::function<void(TBitmap& picture)>& edit)
{
    StateOrigin origin;
    origin.Making = StateMaking::Edit;
    origin.StartedFromStrokes = ShownHasStrokes();
    TBitmap& next = History.PrepareNextState(ImageWidth, ImageHeight);
    // The whole shown raster is copied first, so edit changes only what it draws over.
    BitBlt(next, 0, 0, ImageWidth, ImageHeight, shown_, 0, 0, SRCCOPY);
    edit(next);
    History.CommitNextState(label, origin);
    ShowCurrentState();
}

bool PictureDocument::Undo()
{
    // When the ring cannot step, nothing is shown again.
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
