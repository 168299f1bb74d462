// The headings of the Word documents LibreOffice wrote for tests/data (see its README).
#include <gtest/gtest.h>

#include "legacy/word_heading.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

struct TFixture {
  const char* file;
  const char* heading;
};

TEST(DocFixtures, GiveTheHeadingAReaderSees) {
  for (const TFixture& fixture : {
           TFixture{"heading-title.doc", "Überblick: Ölförderung in Zürich"},
           TFixture{"heading-table.doc", "Projektplan Straße 5"},
           TFixture{"heading-two-line.doc", "Annual Report of the Société Générale"},
           TFixture{"heading-plain.doc", "Minutes of the meeting Kraków"},
           TFixture{"heading-changes.doc", "Budget 2004, page 1"},
           TFixture{"poi-category.doc", ""},  // a summary stream and nothing else
       }) {
    const std::string path = test::SourceDir() + "/tests/data/" + fixture.file;
    EXPECT_EQ(ReadWordHeading(*StgOpenStorage(path)), fixture.heading) << fixture.file;
  }
}

}  // namespace
}  // namespace quorvane
