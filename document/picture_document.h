#pragma once
// A picture and its history, without any window: the shown raster, which
// drawing tools change and operations read, and the ring of its last states.
// Every image operation runs here, between BeginOperation and EndOperation.
#include "document/history_ring.h"
#include "document/operation_listener.h"
#include "ops/operation.h"

#include <cstdint>
#include <functional>

// One run of an operation: the rectangle it may change and its progress.
struct OperationFrame {
    TSelection& Selection;       // clamped by BeginOperation, as the caller sees
    bool RestrictToSelection;    // false: the whole picture, whatever Selection held
    OperationListener* Listener;
    OperationProgress Progress;
    OperationFrame(TSelection& selection, bool restrict, OperationListener* listener)
        : Selection(selection), RestrictToSelection(restrict), Listener(listener), Progress(listener) {}
};

class PictureDocument {
public:
    PictureDocument() = default;
    PictureDocument(const PictureDocument&) = delete;
    PictureDocument& operator=(const PictureDocument&) = delete;

    int ImageWidth = 0;
    int ImageHeight = 0;
    HistoryRing History;

    TBitmap& ShownBitmap() { return shown_; }
    const TBitmap& ShownBitmap() const { return shown_; }

    // Makes the picture the shown raster and the one state of the history,
    // made without a file until NoteOpenedFile says which file it was read
    // from.
    void Fill(const TBitmap& picture);
    void NoteOpenedFile(const QString& fileName);
    // That file, also once the ring no longer keeps the state read from it.
    const QString& OpenedFileName() const { return openedFile_; }

    // Runs an operation on the shown raster into the next history state and
    // shows the result: BeginOperation, the kernel, EndOperation. Gives what
    // the operation handed back for its result dialog. When it fails (memory
    // runs out) it throws after ending the busy state, and the shown raster
    // and the history are as they were. The new state keeps how it was made,
    // with fields, the texts the arguments were checked from.
    OperationResults RunOperation(const ImageOperation& operation, const OperationArguments& arguments,
                                  OperationFrame& frame, const QStringList& fields = {});

    // The frame around every operation. BeginOperation takes the whole
    // picture unless restricted, clamps the selection and starts the
    // progress; EndOperation commits the state prepared in the history with
    // its label, makes it current and shows it.
    void BeginOperation(OperationFrame& frame);
    void EndOperation(OperationFrame& frame, const QString& label, const StateOrigin& origin = {});

    // Adds the shown picture as changed by edit as the state after the
    // current one, with its label, makes it current and shows it: the ring
    // steps of an operation without its frame (no selection, listener or
    // progress). Edit draws on a copy of the shown picture in the next
    // state's raster. When memory runs out it throws, changing nothing.
    void CommitEdit(const QString& label, const std::function<void(TBitmap& picture)>& edit);

    // Undo, Redo and the jump to a listed state (0 the oldest); each shows
    // the state it reaches and is false when it changed nothing.
    bool Undo();
    bool Redo();
    bool JumpToState(int index);

    // Told whenever the shown raster has been replaced by a state.
    std::function<void()> ShownBitmapChanged;

    // True when the shown raster differs from the current state: strokes
    // drawn since it was shown.
    bool ShownHasStrokes() const;
    // Counts the changes of the shown raster: each state shown, and each
    // stroke that NoteStroke reports.
    std::uint64_t ShownChanges() const { return shownChanges_; }
    void NoteStroke() { ++shownChanges_; }

private:
    void ShowCurrentState();

    TBitmap shown_;
    std::uint64_t shownChanges_ = 0;
    QString openedFile_;
};
