#pragma once
// All nineteen values of a record as one comparable, printable tuple.
#include <tuple>

#include "summary/summary_information.h"

namespace quorvane::test {

inline auto Fields(const TSummaryInformation& i) {
  return std::tie(i.Author, i.CharCount, i.Comments, i.Created, i.EditTime, i.Keywords, i.LastAuthor, i.LastPrinted,
                  i.LastSaved, i.PageCount, i.RevNumber, i.Subject, i.Template, i.Title, i.WordCount, i.Category,
                  i.Manager, i.Company, i.Heading);
}

}  // namespace quorvane::test
