// The gallery, docs/gallery.md, shows every operation of the table: an entry
// headed by the operation's command-line name in backquotes, with its
// history label and the picture of its result, and no entry for an
// operation the table lacks.
#include "ops/operation_table.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

namespace {

const QString DocsDir = QUORREL_DOCS_DIR;

// The text of each entry ("### " heading to the next heading) by the name
// in backquotes in its heading.
QMap<QString, QString> GalleryEntries()
{
    QFile file(DocsDir + "/gallery.md");
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    QMap<QString, QString> entries;
    const QStringList parts = QString::fromUtf8(file.readAll()).split("\n#");
    for (const QString& part : parts) {
        if (!part.startsWith("## "))
            continue;
        const QString heading = part.section('\n', 0, 0);
        const QString name = heading.section('`', 1, 1);
        EXPECT_FALSE(name.isEmpty()) << "an entry without a name in backquotes: " << heading.toStdString();
        EXPECT_FALSE(entries.contains(name)) << "two entries for " << name.toStdString();
        entries.insert(name, part);
    }
    return entries;
}

TEST(Gallery, EveryOperationHasAnEntryWithItsHistoryLabelAndItsPicture)
{
    const QMap<QString, QString> entries = GalleryEntries();
    for (const ImageOperation& operation : ImageOperations()) {
        const QString name = operation.BatchName ? operation.BatchName : "";
        if (!entries.contains(name)) {
            ADD_FAILURE() << "docs/gallery.md has no entry for " << operation.Handler << " (" << name.toStdString() << ")";
            continue;
        }
        const QString& entry = entries[name];
        EXPECT_TRUE(entry.contains(QString("\n- History label: %1\n").arg(operation.Label)))
            << name.toStdString() << ": the history label " << operation.Label << " is missing";
        const QString picture = QString("gallery/%1.png").arg(name);
        EXPECT_TRUE(entry.contains("(" + picture + ")")) << name.toStdString() << " does not show " << picture.toStdString();
        EXPECT_TRUE(QFileInfo::exists(DocsDir + "/" + picture)) << picture.toStdString() << " is missing";
    }
}

TEST(Gallery, EveryEntryIsAnOperationOfTheTable)
{
    for (const QString& name : GalleryEntries().keys()) {
        bool found = false;
        for (const ImageOperation& operation : ImageOperations())
            found = found || (operation.BatchName && name == operation.BatchName);
        EXPECT_TRUE(found) << "docs/gallery.md has an entry for " << name.toStdString()
                           << ", which is not an operation";
    }
}

}  // namespace
