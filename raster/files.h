#pragma once
// File-system questions asked by the file commands.
#include "raster/byte_sink.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

// True when a regular file (not a folder) of that name exists.
bool FileExists(const QString& fileName);
// True when an existing file may be replaced: it is not marked read-only, and
// its folder accepts a new file or the file itself may be written.
bool FileIsReplaceable(const QString& fileName);
// Opens a regular file for reading so that no read ever waits: a kernel file
// such as /proc/kmsg fails a read that would block. Anything else (a named
// pipe, a device, a folder) is refused without being opened, since opening a
// pipe can wait for good. On failure gives false and the message saying why
// in failure.
bool OpenRegularFile(QFile& file, const QString& fileName, QString& failure);
// The whole content of a regular file; throws FileError naming the file when
// it cannot be opened or read.
QByteArray ReadWholeFile(const QString& fileName);
// Writes a whole file so that it appears only complete: the data go to a new
// file beside it that replaces the target once fully written, with the
// target's owner and group where the process may set them. An existing file
// in a folder that takes no new file is written in place instead. Throws
// FileError naming the file, leaving any existing file as it was.
void WriteWholeFile(const QString& fileName, const QByteArray& data);
// The same for bytes that produce puts into the sink it is given, a piece at
// a time; whatever it throws leaves any existing file as it was.
void WriteWholeFile(const QString& fileName, const std::function<void(ByteSink&)>& produce);
// Makes a write past the process's file-size limit fail like one to a full
// disk, with a message, instead of ending the process; called at start-up.
void ReportFileSizeLimitAsWriteError();
