// A document past its deadline cannot be read, whichever reader it takes: the front door's own
// readers and the PDF worker alike. The deadline of an outer read bounds the front door's own, so a
// deadline already passed stands for a read that took too long.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "storage/read_deadline.h"
#include "storage/storage_error.h"
#include "summary/document_heading.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using namespace test;
using namespace std::chrono_literals;

std::string Fixture(const std::string& name) { return SourceDir() + "/tests/data/" + name; }

// The code and message of the storage error `read` raises; {0, ""} when it raises none.
template <typename Read>
std::pair<int, std::string> ErrorOf(Read read) {
  try {
    read();
  } catch (const EStorageError& error) {
    return {error.Code(), error.what()};
  }
  return {0, ""};
}

TEST(ReadDeadline, EveryReaderGivesUpAtTheDeadline) {
  const TempFolder folder;
  const std::string documents[] = {
      folder.Write("a.doc", SummaryDocument("Alpha")),
      folder.Write("b.docx", DocxBytes("<dc:title>Beta</dc:title>")),
      folder.Write("c.fodt", FlatOdf("<dc:title>Gamma</dc:title>")),
      Fixture("heading-title.pdf"),
      Fixture("heading-title.doc"),
      Fixture("heading-slides.pptx"),
      Fixture("heading-slides.ppt"),
  };
  const std::pair<int, std::string> late{EStorageError::kTimedOut, "took too long to read"};
  for (const std::string& path : documents) {
    TSummaryInformation info;
    EXPECT_EQ(ErrorOf([&] { ReadDocumentAndFormat(path, info); }), (std::pair<int, std::string>{0, ""})) << path;
    EXPECT_EQ(ErrorOf([&] { ReadDocumentHeading(path); }), (std::pair<int, std::string>{0, ""})) << path;
    const TReadDeadline passed(0ms);
    EXPECT_EQ(ErrorOf([&] { ReadDocumentAndFormat(path, info); }), late) << path;
    EXPECT_EQ(ErrorOf([&] { ReadDocumentHeading(path); }), late) << path;
  }
}

TEST(ReadDeadline, AnInnerDeadlineNeverReachesPastTheOuterOne) {
  const auto start = TReadClock::now();
  const TReadDeadline outer(1s);
  {
    const TReadDeadline inner(1h);
    EXPECT_LE(inner.At(), outer.At());
    EXPECT_NO_THROW(CheckReadDeadline());
  }
  {
    const TReadDeadline passed(0ms);
    std::this_thread::sleep_for(1ms);
    EXPECT_THROW(CheckReadDeadline(), EStorageError);
  }
  EXPECT_NO_THROW(CheckReadDeadline()) << "the outer deadline is back";
  EXPECT_GE(outer.At(), start + 1s);
}

}  // namespace
}  // namespace quorvane
