/*
 * Holds a document plus the generator state for its own run, and gives each history, pixel and
 * file method the picture's lock. Apply swaps that state into the thread's generator around the
 * run, so two pictures' runs never mix their sequences.
 */
#include "python/picture.h"

#include "ops/random_number.h"
#include "python/pixel_arrays.h"
#include "raster/picture_file.h"

Picture::Picture(const TBitmap& pixels)
    : width_(pixels.Width()), height_(pixels.Height()), randomState_(StartingRandomNumberState())
{
    document_.Fill(pixels);
}

OperationResults Picture::Apply(const OperationCall& call)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Without a selection, the frame gets an empty rectangle and is told none was given.
    TSelection selection = call.Selection.value_or(TSelection{});
    OperationFrame frame(selection, call.Selection.has_value(), nullptr);
    // The generator's state is the thread's; this picture's run continues
    // its own sequence on whichever thread it runs.
    SetRandomNumberState(randomState_);
    const OperationResults results = document_.RunOperation(*call.Operation, call.Arguments, frame);
    // Saved after the run, so the next Apply continues where this one stopped.
    randomState_ = RandomNumberState();
    return results;
}

bool Picture::Undo()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return document_.Undo();
}

bool Picture::Redo()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return document_.Redo();
}

QStringList Picture::HistoryLabels() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const HistoryRing& ring = document_.History;
    QStringList labels;
    for (int n = 0; n < ring.ListedStateCount(); ++n)
        labels << ring.HistoryLabels[(ring.HistoryOldest + n) % ring.HistorySize];
    return labels;
}

int Picture::CurrentState() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const HistoryRing& ring = document_.History;
    // Adding HistorySize keeps the difference non-negative: current 1, oldest 8 and size 10 give
    // (1 - 8 + 10) % 10 = 3.
    return (ring.HistoryCurrent - ring.HistoryOldest + ring.HistorySize) % ring.HistorySize;
}

void Picture::CopyPixels(std::uint8_t* rgb) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    CopyBitmapToRgb(document_.ShownBitmap(), rgb);
}

void Picture::Write(const QString& fileName, const PictureWriteOptions& options) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    WritePictureFile(fileName, document_.ShownBitmap(), options);
}
