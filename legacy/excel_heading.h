#pragma once
// The heading of an Excel 97 (or later) workbook: the BIFF8 records of its Workbook stream.
#include <string>

#include "storage/structured_storage.h"

namespace quorvane {

// The heading of the workbook stream (SheetHeading): the first sheet of the globals' BOUNDSHEET
// records whose visibility is not hidden or very hidden, its title row from its cell records up to
// row 10 (LABELSST with the shared string it indexes, LABEL, RSTRING, and FORMULA followed by its
// STRING as text; NUMBER, RK, MULRK, BOOLERR and other formula results as not text; BLANK and
// MULBLANK as empty), else its name. "" for a stream that is no BIFF8 workbook, for an encrypted one
// (FILEPASS), and where a record does not lie inside the stream before the heading is known.
std::string ReadExcelStreamHeading(TStorageStream& workbook);

// The heading of a compound file's Workbook stream; "" when it has none. May raise EStorageError.
std::string ReadExcelHeading(TRootStorage& storage);

}  // namespace quorvane
