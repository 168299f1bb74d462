// The objects of object streams, parsed alone, against qpdf's own reading of the same file.
#include "pdf/object_resolver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pdf/pdf_limits.h"
#include "tests/pdf/pdf_writer.h"

namespace quorvane {
namespace {

using TEntries = std::vector<std::pair<int, std::string>>;

// An object stream of these entries in order, each object followed by a space but the last.
std::string WithEntries(const TEntries& entries, int count) {
  // An index entry is the object's number and its offset, taken as the length of `objects` before
  // the separating space is added. The entries 4 "(first)", 4 "(second)" and 5 "42" give the index
  // "4 0 4 7 5 16 ": 7 and 16 point at the space before the object, so whoever parses there has to
  // skip it.
  std::string index;
  std::string objects;
  for (const auto& [number, object] : entries) {
    index += std::to_string(number) + " " + std::to_string(objects.size()) + " ";
    objects += (objects.empty() ? "" : " ") + object;
  }
  // `count` is passed apart from the number of entries, which lets a case ask for object 5 while
  // the index lists only object 4.
  return test::PdfWithObjectStream(index, objects, count, static_cast<int>(entries.size()));
}

// Strings numbered from 4 up to 3 + count, so the last object is 3 + limit in the case at the
// limit and 4 + limit in the case one past it.
TEntries Numbered(int count) {
  TEntries entries;
  for (int i = 0; i < count; ++i) entries.emplace_back(4 + i, "(object " + std::to_string(4 + i) + ")");
  return entries;
}

// The object stream's first compressed bytes overwritten.
std::string Damaged(std::string pdf) { return pdf.replace(pdf.find("stream\n", pdf.find("/ObjStm")) + 7, 4, "xxxx"); }

// Some cases are broken on purpose; with warnings suppressed, qpdf does not print its complaints
// about them into the test output.
std::unique_ptr<QPDF> Open(const std::string& bytes) {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  pdf->processMemoryFile("test.pdf", bytes.data(), bytes.size(), "");
  return pdf;
}

// A file and the object numbers to ask for, split by what Resolve must hand back: a direct object
// for those in `parsedAlone`, a still indirect one for those in `leftToQpdf`. The value has to
// match qpdf's in both sets.
struct TCase {
  const char* name;
  std::string pdf;
  std::set<int> parsedAlone;
  std::set<int> leftToQpdf;
};

TEST(ObjectResolverTest, GivesEveryObjectTheValueQpdfGivesItAndParsesAloneOnlyWhatItCan) {
  const int limit = kMaxIndexedObjectStreamEntries;
  const std::vector<TCase> cases = {
      {"a later index entry for a number wins",
       WithEntries({{4, "(first)"}, {4, "(second)"}, {5, "42"}}, 2),
       {4, 5},
       {}},
      {"the last object ends with the data", WithEntries({{4, "<< /Title (T) >>"}, {5, "-17"}}, 2), {4, 5}, {}},
      // An object is parsed on its own, so "5 0 R" is the number 5, as qpdf reads it.
      {"an object written as a reference", WithEntries({{4, "5 0 R"}, {5, "(target)"}}, 2), {4, 5}, {}},
      {"an object the index does not list", WithEntries({{4, "(listed)"}}, 2), {4}, {5}},
      {"an offset past the data", test::PdfWithObjectStream("4 0 5 999 ", "(a)", 2, 2), {4, 5}, {}},
      {"a word in the index", test::PdfWithObjectStream("4 0 x 5 ", "(a) (b)", 2, 2), {}, {4, 5}},
      {"an index shorter than /N", test::PdfWithObjectStream("4 0 ", "(a)", 1, 2), {}, {4}},
      {"a stream that does not decode", Damaged(test::PdfWithObjectStream("4 0 ", "(a)", 1, 1)), {}, {4}},
      {"an index as long as may be parsed alone", WithEntries(Numbered(limit), limit), {4, 3 + limit}, {}},
      {"a longer index", WithEntries(Numbered(limit + 1), limit + 1), {}, {4, 4 + limit}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ours = Open(c.pdf);
    // A second QPDF over the same bytes gives the expected values, so nothing the resolver does to
    // the first can colour them.
    const auto theirs = Open(c.pdf);
    TObjectResolver resolver(*ours);
    std::set<int> all = c.parsedAlone;
    all.insert(c.leftToQpdf.begin(), c.leftToQpdf.end());
    for (const int number : all) {
      SCOPED_TRACE(number);
      QPDFObjectHandle resolved = resolver.Resolve(ours->getObject(number, 0));
      EXPECT_EQ(!resolved.isIndirect(), c.parsedAlone.count(number) == 1);
      // unparseResolved follows a handle that is still indirect, so one comparison serves both
      // sets.
      EXPECT_EQ(resolved.unparseResolved(), theirs->getObject(number, 0).unparseResolved());
    }
  }
}

TEST(ObjectResolverTest, ParsesAloneEveryObjectOfQpdfsObjectStreamsEncryptedOrNot) {
  for (const auto encryption : {test::TPdfEncryption::None, test::TPdfEncryption::AesR6}) {
    const std::string bytes =
        test::MakePdf({{"/Title", "T"}}, "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>", encryption, "", true);
    const auto ours = Open(bytes);
    const auto theirs = Open(bytes);
    TObjectResolver resolver(*ours);
    int parsedAlone = 0;
    for (const auto& [object, entry] : ours->getXRefTable()) {
      SCOPED_TRACE(object.unparse(' '));
      QPDFObjectHandle resolved = resolver.Resolve(ours->getObject(object));
      // In the cross-reference data, type 2 marks an object kept inside an object stream and type
      // 1 one at a byte offset of its own; only the former may come back direct.
      EXPECT_EQ(!resolved.isIndirect(), entry.getType() == 2);
      parsedAlone += resolved.isIndirect() ? 0 : 1;
      EXPECT_EQ(resolved.unparseResolved(), theirs->getObject(object).unparseResolved());
    }
    // Without this floor the test would also pass on a file with no object streams, where the
    // comparisons above hold with nothing parsed alone.
    EXPECT_GE(parsedAlone, 3);  // the catalog, the page tree and Info at least
  }
}

// A plain cross-reference table has no entries for objects inside object streams, so the catalog,
// object 1, must come back as the reference that was passed in.
TEST(ObjectResolverTest, LeavesEveryObjectOfAFileWithoutCrossReferenceStreamsToQpdf) {
  const auto pdf = Open(
      test::LiteralPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}, "/Root 1 0 R"));
  TObjectResolver resolver(*pdf);
  EXPECT_TRUE(resolver.Resolve(pdf->getObject(1, 0)).isIndirect());
}

}  // namespace
}  // namespace quorvane
