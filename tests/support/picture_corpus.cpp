/*
 * Reads the corpus outcome table and reference pictures, and measures how far an opened picture
 * lies from its reference.
 */
#include "tests/support/picture_corpus.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

std::vector<CorpusOutcome> ReadCorpusOutcomes(const QDir& corpus)
{
    std::vector<CorpusOutcome> table;
    QFile file(corpus.filePath("outcomes.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(file.fileName());
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.isEmpty())
            continue;
        // Missing fields read as empty through value, so a short row gives zeros and empty strings
        // instead of failing.
        const QStringList f = line.split('\t');
        CorpusOutcome e;
        e.file = f.value(0);
        e.opens = f.value(1) == "opens";
        if (e.opens) {
            e.width = f.value(2).toInt();
            e.height = f.value(3).toInt();
            // A tolerance other than exact has its first five characters dropped and the rest read
            // as the number.
            e.tolerance = f.value(4) == "exact" ? 0 : f.value(4).mid(5).toInt();
        } else {
            e.message = f.value(2);
        }
        table.push_back(e);
    }
    return table;
}

QImage CorpusReference(const QDir& corpus, const CorpusOutcome& outcome)
{
    return QImage(corpus.filePath("reference/" + outcome.file + ".png"));
}

int LargestDifference(const TBitmap& picture, const QImage& reference)
{
    int largest = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor c = picture.ScanLine(y)[x];
            const QRgb r = reference.pixel(x, y);
            // A set top byte counts at least 256, above any channel difference of at most 255, so
            // such a pixel exceeds every tolerance below 256.
            largest = std::max({largest, std::abs(RedOf(c) - qRed(r)), std::abs(GreenOf(c) - qGreen(r)),
                                std::abs(BlueOf(c) - qBlue(r)), int(c >> 24) * 256});
        }
    return largest;
}
