#pragma once
// A picture's history written as steps for the command line and for Python:
// from the file the picture was opened from, through every listed state up
// to the one shown, each operation with the parameters, the selection and
// the background colour it used. Running either on the same file gives the
// shown picture to the last bit. What neither can say (strokes drawn on the
// picture, a merged paste layer, a picture that no file holds, steps the
// ring no longer keeps, a diffusion whose random numbers a fresh run does
// not draw) is named in a comment at the top, which then says plainly that
// the text does not give the shown picture.
#include "document/picture_document.h"

#include <QString>
#include <QStringList>

struct HistoryScript {
    QString CommandLine;   // one quorrelshop-batch command after its comments
    QString Python;        // lines using quorrel.read, the functions and quorrel.write
    bool Reproduces = true;   // both give the shown picture
};

HistoryScript WriteHistoryScript(const PictureDocument& document);

// A parameter's value as a Python literal, from its field texts: a number as
// written, a template as a tuple of its rows.
QString PythonLiteral(const OperationParameter& parameter, const QStringList& fields);
