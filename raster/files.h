#pragma once
// File-system questions asked by the file commands.
#include <QByteArray>
#include <QString>

// True when a regular file (not a folder) of that name exists.
bool FileExists(const QString& fileName);
// True when an existing file may be replaced: it is not marked read-only and
// its folder accepts a new file.
bool FileIsReplaceable(const QString& fileName);
// The whole content of a file; throws FileError naming the file when it
// cannot be opened or read.
QByteArray ReadWholeFile(const QString& fileName);
// Writes a whole file so that it appears only complete: the data go to a new
// file beside it that replaces the target once fully written. Throws
// FileError naming the file, leaving any existing file as it was.
void WriteWholeFile(const QString& fileName, const QByteArray& data);
