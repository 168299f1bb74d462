/*
 * Runs ReadSummaryStorage over storages filled in memory, and once over a complete compound file
 * image. The table-driven tests let a case's fill function add elements to a fresh MemoryStorage,
 * read that storage into a record, and compare the returned flag and the filled fields. The flag
 * depends on the summary stream alone, while the document-summary stream can add fields without
 * changing it. Open-stream counts are checked as well, on normal returns and after an exception,
 * since a handle that is kept would not show in the record.
 */
#include "summary/summary_reader.h"

#include <gtest/gtest.h>

#include "tests/support/compound_file_writer.h"
#include "tests/support/memory_storage.h"
#include "tests/support/property_set_builder.h"
#include "tests/support/summary_fields.h"

namespace quorvane {
namespace {

using namespace test;

const std::u16string kSummaryName = u"\u0005SummaryInformation";

// Identifier 2 is the title in the summary stream. With no other property set, the title alone
// tells which stream was read.
Bytes SummaryWithTitle(const std::string& title) { return PropertySetBuilder().Add(2, TypedLpstr(title)).Build(); }

// The qualifies member is the expected return value. It is separate from title because a stream
// can count and still yield no title.
struct StorageCase {
  const char* name;
  std::function<void(MemoryStorage&)> fill;
  bool qualifies;
  std::string title;
};

TEST(SummaryReader, FindsTheSummaryStreamAmongTheRootsElements) {
  const StorageCase cases[] = {
      {"the standard name", [](MemoryStorage& s) { s.AddStream(kSummaryName, SummaryWithTitle("T")); }, true, "T"},
      {"no elements", [](MemoryStorage&) {}, false, ""},
      {"an empty stream does not count", [](MemoryStorage& s) { s.AddStream(kSummaryName, {}); }, false, ""},
      {"the first character is not examined",
       [](MemoryStorage& s) { s.AddStream(u"XSummaryInformation", SummaryWithTitle("X")); }, true, "X"},
      {"names are compared exactly",
       [](MemoryStorage& s) {
         // Near misses: wrong case, a longer name, a different name, one without the leading
         // character, and an empty name, which has no first character to skip.
         s.AddStream(u"\u0005summaryinformation", SummaryWithTitle("lower"));
         s.AddStream(u"\u0005SummaryInformation2", SummaryWithTitle("longer"));
         s.AddStream(u"\u0005DocumentSummaryInformation", SummaryWithTitle("document"));
         s.AddStream(u"SummaryInformation", SummaryWithTitle("short"));
         s.AddStream(u"", SummaryWithTitle("nameless"));
       },
       false, ""},
      {"a storage of that name is skipped, a later stream still read",
       [](MemoryStorage& s) {
         s.AddStorage(kSummaryName);
         s.AddStream(u"\u0006SummaryInformation", SummaryWithTitle("later"));
       },
       true, "later"},
      {"the enumeration goes on after a match and the last match wins",
       [](MemoryStorage& s) {
         // The third match is empty, so it neither counts nor clears the title taken from the
         // second.
         s.AddStream(kSummaryName, SummaryWithTitle("first"));
         s.AddStream(u"\u0001SummaryInformation", SummaryWithTitle("second"));
         s.AddStream(u"\u0002SummaryInformation", {});
       },
       true, "second"},
      {"a stream without properties still counts",
       [](MemoryStorage& s) { s.AddStream(kSummaryName, PropertySetBuilder().Build()); }, true, ""},
      {"a stream that ends early still counts", [](MemoryStorage& s) { s.AddStream(kSummaryName, Bytes(10, 0)); }, true,
       ""},
  };
  for (const StorageCase& c : cases) {
    MemoryStorage storage;
    c.fill(storage);
    TSummaryInformation info;
    // No fixture sets an author, so a value found after the call can only be this one left over.
    // That also covers the cases that return false.
    info.Author = "stale";
    EXPECT_EQ(ReadSummaryStorage(storage, info), c.qualifies) << c.name;
    EXPECT_EQ(info.Title, c.title) << c.name;
    EXPECT_EQ(info.Author, "") << c.name << ": the record is cleared first";
    EXPECT_EQ(storage.OpenStreams(), 0) << c.name;
  }
}

TEST(SummaryReader, ManyElementsNamedLikeTheSummaryStream) {
  // Names that differ only in their first character all match; the last in the directory's order
  // (shorter names first, then case-blind, so here the one with the highest first character) wins.
  TCompoundFileWriter writer;
  // The first characters run from 0x100 to 0x8CF, clear of ASCII letters, so the writer's
  // upper-casing leaves their order alone. Names are 19 units long, within the 31 a directory
  // entry can hold.
  constexpr int kStreams = 2000;
  for (int i = 0; i < kStreams; ++i) {
    writer.AddStream(std::u16string(1, static_cast<char16_t>(0x100 + i)) + u"SummaryInformation",
                     SummaryWithTitle("T" + std::to_string(i)));
  }
  const std::unique_ptr<TRootStorage> storage = OpenRootStorage(std::make_shared<MemoryByteSource>(writer.Bytes()));
  TSummaryInformation info;
  EXPECT_TRUE(ReadSummaryStorage(*storage, info));
  EXPECT_EQ(info.Title, "T" + std::to_string(kStreams - 1));
}

TEST(SummaryReader, ElementsRepeatingOneNameReadItsStreamOnce) {
  MemoryStorage storage;
  storage.AddStream(kSummaryName, SummaryWithTitle("first of the name"));
  storage.AddStream(u"\u0006SummaryInformation", SummaryWithTitle("other"));
  // The repeats put the name behind the other stream in the enumeration, so its title wins.
  // Reading on each repeat would show up as about a thousand opens instead of two.
  for (int i = 0; i < 1000; ++i) storage.AddStorage(kSummaryName);
  TSummaryInformation info;
  EXPECT_TRUE(ReadSummaryStorage(storage, info));
  EXPECT_EQ(info.Title, "first of the name") << "the name's stream, read after the other one";
  EXPECT_EQ(storage.StreamsOpened(), 2);
}

TEST(SummaryReader, AStreamThatBreaksRaisesAndReleasesItsHandle) {
  MemoryStorage storage;
  // The stream fails after 30 bytes, inside the 48-byte header. Unlike a stream that merely ends
  // early, a read failure has to reach the caller.
  storage.AddStream(kSummaryName, SummaryWithTitle("T"), 30);
  TSummaryInformation info;
  EXPECT_THROW(ReadSummaryStorage(storage, info), EStorageError);
  EXPECT_EQ(storage.OpenStreams(), 0);
}

const std::u16string kDocumentSummaryName = u"\u0005DocumentSummaryInformation";

// The same identifiers mean other things here than in the summary stream: 2 is the category, 14
// the manager and 15 the company. Code page 1252 turns the byte E9 into é, which the cases expect
// as the UTF-8 bytes C3 A9.
Bytes DocumentSummary() {
  return PropertySetBuilder()
      .Add(1, TypedI2(1252))
      .Add(2, TypedLpstr("Reports"))
      .Add(3, TypedLpstr("On-screen Show"))  // the presentation format: no field of ours
      .Add(14, TypedLpstr("Grace"))
      .Add(15, TypedLpstr("Engines \xE9"))
      .Build();
}

// Category, Manager and Company are an extra: whatever happens to the document-summary stream, the
// document qualifies by its summary stream alone.
TEST(SummaryReader, ReadsCategoryManagerAndCompanyFromTheDocumentSummary) {
  struct Case {
    const char* name;
    std::function<void(MemoryStorage&)> fill;
    bool qualifies;
    std::string extras;  // Category|Manager|Company
  };
  const Case cases[] = {
      {"both streams, either order",
       [](MemoryStorage& s) {
         // Added ahead of the summary stream, so the reader cannot rely on meeting the summary
         // first.
         s.AddStream(kDocumentSummaryName, DocumentSummary());
         s.AddStream(kSummaryName, SummaryWithTitle("T"));
       },
       true, "Reports|Grace|Engines \xC3\xA9"},
      {"no document summary", [](MemoryStorage& s) { s.AddStream(kSummaryName, SummaryWithTitle("T")); }, true, "||"},
      {"a document summary that breaks while read",
       [](MemoryStorage& s) {
         s.AddStream(kSummaryName, SummaryWithTitle("T"));
         // The same failure that raises for the summary stream is absorbed here, leaving the three
         // extras empty.
         s.AddStream(kDocumentSummaryName, DocumentSummary(), 30);
       },
       true, "||"},
      {"a document summary of garbage",
       [](MemoryStorage& s) {
         s.AddStream(kSummaryName, SummaryWithTitle("T"));
         s.AddStream(kDocumentSummaryName, Bytes(7, 0xFF));
       },
       true, "||"},
      {"a document summary alone does not qualify",
       [](MemoryStorage& s) { s.AddStream(kDocumentSummaryName, DocumentSummary()); }, false,
       "Reports|Grace|Engines \xC3\xA9"},
  };
  for (const Case& c : cases) {
    MemoryStorage storage;
    c.fill(storage);
    TSummaryInformation info;
    EXPECT_EQ(ReadSummaryStorage(storage, info), c.qualifies) << c.name;
    EXPECT_EQ(info.Category + "|" + info.Manager + "|" + info.Company, c.extras) << c.name;
    // Identifier 2 holds "Reports" in the document summary, so a mix-up of the two streams would
    // show as a wrong title.
    EXPECT_EQ(info.Title, c.qualifies ? "T" : "") << c.name << ": the document summary fills no summary field";
    EXPECT_EQ(storage.OpenStreams(), 0) << c.name;
  }
}

}  // namespace
}  // namespace quorvane
