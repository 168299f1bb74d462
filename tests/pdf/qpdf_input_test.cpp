// qpdf's input: what qpdf reads through the buffer is what its own buffer source gives, in a few
// system calls, and within the budget of bytes. C++17, as every file that includes qpdf's headers.
#include "pdf/qpdf_input.h"

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "pdf/pdf_limits.h"
#include "pdf/pdf_source_bytes.h"
#include "pdf/qpdf_reading.h"
#include "storage/storage_error.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

// Bytes with short and long lines, CR, LF and CR LF ends, and runs of them.
std::string Lines(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes;
  const char* ends[] = {"\n", "\r", "\r\n", "\n\n\r", ""};
  while (bytes.size() < size) {
    bytes += std::string(random() % 300 == 0 ? 100'000 : random() % 90, 'a' + static_cast<char>(random() % 26));
    bytes += ends[random() % 5];
  }
  bytes.resize(size);
  return bytes;
}

// The same steps on both inputs give the same positions, bytes and line ends.
TEST(QpdfInput, ReadsAsQpdfsOwnBufferSourceDoes) {
  const std::string bytes = Lines(3'000'000);
  TQpdfInput ours(PdfBytesOf(TPdfSource::Memory(bytes.data(), bytes.size())), "lines");
  BufferInputSource theirs("lines", bytes);
  std::mt19937 random(11);
  std::string ourRead(200'000, '\0');
  std::string theirRead(200'000, '\0');
  for (int step = 0; step < 20'000; ++step) {
    switch (random() % 5) {
      case 0: {
        const auto offset = static_cast<qpdf_offset_t>(random() % (bytes.size() + 10));
        ours.seek(offset, SEEK_SET);
        theirs.seek(offset, SEEK_SET);
        break;
      }
      case 1: {
        const std::size_t length = random() % 3 == 0 ? random() % 200'000 : random() % 40;
        ASSERT_EQ(ours.read(ourRead.data(), length), theirs.read(theirRead.data(), length)) << step;
        ASSERT_EQ(ourRead, theirRead) << step;
        break;
      }
      case 2:
        ASSERT_EQ(ours.findAndSkipNextEOL(), theirs.findAndSkipNextEOL()) << step;
        break;
      case 3:
        ours.unreadCh('x');
        theirs.unreadCh('x');
        break;
      case 4:
        ours.seek(-static_cast<qpdf_offset_t>(random() % 100), SEEK_END);
        theirs.seek(ours.tell(), SEEK_SET);
        break;
    }
    ASSERT_EQ(ours.tell(), theirs.tell()) << step;
  }
}

// Bytes in memory that count how often they are read, as a file counts its system calls.
class TCountedBytes final : public TPdfBytes {
 public:
  explicit TCountedBytes(const std::string& bytes)
      : bytes_(PdfBytesOf(TPdfSource::Memory(bytes.data(), bytes.size()))) {}
  std::uint64_t Size() const override { return bytes_->Size(); }
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t length) override {
    ++reads;
    return bytes_->ReadAt(offset, out, length);
  }
  int reads = 0;

 private:
  std::shared_ptr<TPdfBytes> bytes_;
};

TEST(QpdfInput, AByteAtATimeTakesOneReadPerBuffer) {
  const std::string bytes = Lines(1'000'000);
  for (const bool byLines : {false, true}) {
    auto counted = std::make_shared<TCountedBytes>(bytes);
    TQpdfInput input(counted, "lines");
    if (byLines) {
      while (input.tell() < static_cast<qpdf_offset_t>(bytes.size())) input.findAndSkipNextEOL();
    } else {
      std::string read;
      char byte = 0;
      while (input.read(&byte, 1) == 1) read += byte;
      EXPECT_EQ(read, bytes);
    }
    EXPECT_LE(counted->reads, static_cast<int>(bytes.size() / kQpdfReadAheadBytes + 2)) << byLines;
  }
}

// Past its budget every read fails: here 64 MiB, the least, for a file of 1 KiB.
TEST(QpdfInput, ReadsFailPastTheBudget) {
  const std::string bytes = Lines(1024);
  TQpdfInput input(PdfBytesOf(TPdfSource::Memory(bytes.data(), bytes.size())), "small");
  std::string out(bytes.size(), '\0');
  std::uint64_t read = 0;
  try {
    for (;;) {
      input.rewind();
      read += input.read(out.data(), out.size());
      ASSERT_LE(read, kMinQpdfReadBudget);
    }
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "small: its repair takes too long");
  }
  EXPECT_EQ(read, kMinQpdfReadBudget);
  EXPECT_TRUE(input.OverBudget());
  input.rewind();
  EXPECT_THROW(input.findAndSkipNextEOL(), std::runtime_error);
}

// A damaged file whose repair reads it over and over (it took 27 s unbounded).
TEST(QpdfInput, ARepairThatReadsWithoutEndGivesUp) {
  const std::optional<std::filesystem::path> slow = test::SharedDir("slow-pdf", "QUORVANE_SLOW_PDF");
  if (!slow) GTEST_SKIP() << "../shared/slow-pdf is not there";
  const std::string path = (*slow / "69977d.fuzz").string();
  try {
    ReadPdfWithQpdf(PdfBytesOf(TPdfSource::File(path)), path);
    ADD_FAILURE() << "the file opened";
  } catch (const EStorageError& error) {
    EXPECT_STREQ(error.what(), "The PDF cannot be opened: its repair takes too long.");
  }
}

}  // namespace
}  // namespace quorvane
