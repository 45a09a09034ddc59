#pragma once
// The picture corpus under tests/data, written by tests/corpus/make_corpus.cpp:
// its table of outcomes and its reference pictures.
#include "raster/bitmap.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <vector>

struct CorpusOutcome {
    QString file;        // relative to the corpus folder
    bool opens = false;
    int width = 0, height = 0;
    int tolerance = 0;   // largest difference per channel from the reference
    QString message;     // refused: part of the message, lower case
};

// The rows of outcomes.tsv in the given corpus folder.
std::vector<CorpusOutcome> ReadCorpusOutcomes(const QDir& corpus);
// The picture a good file must open as.
QImage CorpusReference(const QDir& corpus, const CorpusOutcome& outcome);
// The largest difference of any channel of any pixel from the reference; a
// pixel with its top byte set counts as far off.
int LargestDifference(const TBitmap& picture, const QImage& reference);
