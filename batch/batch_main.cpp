// quorrelshop-batch: see batch_command.h.
#include "batch/batch_command.h"
#include "raster/files.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    ReportFileSizeLimitAsWriteError();
    // For the conversion of the arguments from the system's encoding only;
    // no display is opened.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout), err(stderr);
    const int status = RunBatchCommand(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}
