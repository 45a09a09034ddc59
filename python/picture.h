#pragma once
// A picture with its history for the Python module: the document that the
// command line runs its steps on, with the random number generator's state
// of its own run, so that its diffusions give what the command line gives
// for the same steps. Safe to use from several threads: each method holds
// the picture's lock, and must be called without Python's lock held, since
// a method waiting for the picture must not keep another thread from
// finishing with it.
#include "document/picture_document.h"
#include "raster/picture_formats.h"

#include <QStringList>
#include <cstdint>
#include <mutex>
#include <optional>

// An operation with its checked arguments and the rectangle it is confined
// to, if any.
struct OperationCall {
    const ImageOperation* Operation = nullptr;
    OperationArguments Arguments;
    std::optional<TSelection> Selection;
};

class Picture {
public:
    // The picture as its only state, labelled as an opened one.
    explicit Picture(const TBitmap& pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Runs the operation into the next state and shows it. Throws, changing
    // nothing, when memory runs out.
    OperationResults Apply(const OperationCall& call);
    // False, changing nothing, at the oldest or newest state.
    bool Undo();
    bool Redo();
    // The kept states' labels, oldest first, and the place of the shown one.
    QStringList HistoryLabels() const;
    int CurrentState() const;
    // Copies the shown picture as rows of R, G, B bytes, top row first.
    void CopyPixels(std::uint8_t* rgb) const;
    // Writes the shown picture as quorrel.write writes an array of it,
    // without making the array.
    void Write(const QString& fileName, const PictureWriteOptions& options) const;

private:
    mutable std::mutex mutex_;
    const int width_;
    const int height_;
    PictureDocument document_;
    std::uint32_t randomState_;
};
