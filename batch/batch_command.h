#pragma once
// quorrelshop-batch: the menu's image operations applied to a picture file
// without any window, through the same table, checks, runner and history as
// the program.
#include <QStringList>
#include <QTextStream>

// Exit statuses.
constexpr int BatchDone = 0;
constexpr int BatchFileFailed = 1;   // a file could not be read, decoded or written, or memory ran out
constexpr int BatchRefused = 2;      // a usage error or a refused parameter

// Runs one command line (without the program's name); reports go to out
// and err. OUTPUT is written only when every step succeeded.
int RunBatchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
