#pragma once
// Field-definition files (.ttx): the columns of a result with their kinds,
// one per line, that a definition is laid out against.
#include "report/Table.h"

#include <QString>

namespace oe::report {

// The folder the files are written to: ttx under the data folder, unless
// set otherwise.
QString FieldDefFolder();
void SetFieldDefFolder(const QString& folder);

// The path of a file of that name in the folder; the name is reduced to its
// file-name part and its trailing blanks are dropped. Empty when nothing of
// a file name is left (an empty name, a folder, "." or "..").
QString FieldDefPath(const QString& fileName);

// Writes the file: a first line "ttx 1", then one line per column: its
// name, a tab, its kind (String, Number, Boolean, Date, DateTime or Blob),
// for a text a tab and its longest length. The kind is that of the first
// value that is not null; a column with none is String. With overwrite
// false an existing file is left and false answered; a file that cannot
// be written, an empty path or the path of a folder answers false. The
// folder is made when missing.
bool WriteFieldDefFile(const Table& rows, const QString& path, bool overwrite = true);

} // namespace oe::report
