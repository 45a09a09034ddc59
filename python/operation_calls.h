#pragma once
// The table's operations as Python calls them: by the command line's name
// with underscores for hyphens (the hyphenated name is taken too), their
// parameters by place or by name in the order of the dialog's fields, the
// dialog's defaults for those left out, and the keywords select and, for
// the clearing operations, background. The values go through the dialogs'
// own checks as the texts of their fields.
#include "python/picture.h"

#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <string>

// The operation of a name; raises ValueError for a name the table lacks.
const ImageOperation& OperationNamed(const std::string& name);

// The operation's name in Python.
std::string PythonName(const ImageOperation& operation);

// Binds the values of positional from first on, and those of named, to the
// operation's parameters; calledAs names the operation in messages. Raises
// TypeError for values that do not fit the parameters, ValueError for a
// value that the dialog refuses (with the dialog's message), for a select
// or background that is no rectangle or colour, and for an operation that
// needs a selection and is given none.
OperationCall BindOperationCall(const ImageOperation& operation, const std::string& calledAs,
                                const pybind11::args& positional, std::size_t first, const pybind11::kwargs& named);

// A rectangle given as select=(left, top, right, bottom), inclusive; none
// for None. Raises TypeError or ValueError for anything else.
std::optional<TSelection> SelectionOf(pybind11::handle value);

// The operation's parameters with their defaults, as Python writes a
// function's signature after its first parameter:
// "direction=1, grey=128, *, select=None".
std::string ParameterSignature(const ImageOperation& operation);
