// Opening and reading files: the system's refusals become storage errors with the system's message,
// and reads go through kept pages.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/append_file.h"
#include "tests/storage/cfb_test_util.h"
#include "tests/support/compound_file_writer.h"

namespace quorvane {
namespace {

// Gives each test an empty directory of its own on disk. The process number in its name keeps test
// processes running side by side apart; within one process the tests follow each other, and
// TearDown removes the directory in between.
class FileSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("quorvane_cfb_" + std::to_string(ProcessNumber()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = (dir_ / name).string();
    // The stream is a temporary, so the file is flushed and closed when this statement ends.
    // Callers can open the path at once, and writing the same name again replaces the old content.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::filesystem::path dir_;
};

// Opening must throw an EStorageError with exactly this code and message. A normal return is
// recorded as a failure, and an exception of another type passes through and fails the test.
void ExpectRefusal(const std::string& path, int code, const std::string& message) {
  try {
    StgOpenStorage(path);
    ADD_FAILURE() << "opened " << path;
  } catch (const EStorageError& error) {
    EXPECT_EQ(error.Code(), code);
    EXPECT_EQ(std::string(error.what()), message);
  }
}

TEST_F(FileSourceTest, OpensAndReadsACompoundFileFromDisk) {
  TCompoundFileWriter writer;
  writer.AddStream(u"\x05SummaryInformation", Pattern(400, 8));
  const std::string path = Write("doc.doc", writer.Bytes());
  EXPECT_TRUE(StgIsStorageFile(path));
  auto root = StgOpenStorage(path);
  EXPECT_EQ(ReadRest(*root->OpenStream(u"\x05SummaryInformation")), Pattern(400, 8));
}

TEST_F(FileSourceTest, RefusalsCarryTheSystemMessage) {
  ExpectRefusal((dir_ / "missing.doc").string(), ENOENT, "No such file or directory");
  ExpectRefusal(dir_.string(), EISDIR, "Is a directory");
#ifdef _WIN32
  // A device is no document: refused at once.
  ExpectRefusal("NUL", ENODEV, "No such device");
#else
  // A FIFO would block a plain open until a writer comes; it is refused at once instead.
  const std::string fifo = (dir_ / "pipe.doc").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ExpectRefusal(fifo, ENODEV, "No such device");
#endif
}

#ifdef _WIN32
// A document another program holds open without sharing it (Word does so with some files): its
// own reason, the system's words for a sharing violation.
TEST_F(FileSourceTest, UnreadableFileIsRefusedWithTheSystemMessage) {
  const std::string locked = Write("locked.doc", TCompoundFileWriter().Bytes());
  // Share mode 0 makes other opens fail for as long as this handle lives. It has to be closed
  // before TearDown, since Windows does not delete a file held like this.
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  ExpectRefusal(locked, ERROR_SHARING_VIOLATION, std::system_category().message(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(StgIsStorageFile(locked));
  CloseHandle(holder);
}
#else
TEST_F(FileSourceTest, UnreadableFileIsRefusedWithTheSystemMessage) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string locked = Write("locked.doc", TCompoundFileWriter().Bytes());
  // Taking all rights from the file does not hinder the cleanup: deleting it depends on the rights
  // of its directory.
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  ExpectRefusal(locked, EACCES, "Permission denied");
  EXPECT_FALSE(StgIsStorageFile(locked));
}
#endif

TEST_F(FileSourceTest, SignatureTestNeverRaises) {
  EXPECT_FALSE(StgIsStorageFile((dir_ / "missing.doc").string()));
  EXPECT_FALSE(StgIsStorageFile(dir_.string()));
  EXPECT_FALSE(StgIsStorageFile(Write("text.doc", {'h', 'e', 'l', 'l', 'o'})));
  EXPECT_FALSE(StgIsStorageFile(Write("empty.doc", {})));
  std::vector<std::uint8_t> signatureOnly = TCompoundFileWriter().Bytes();
  // The eight bytes of the signature are enough for a yes, so a positive answer does not mean that
  // the file can be opened as a storage.
  signatureOnly.resize(8);
  EXPECT_TRUE(StgIsStorageFile(Write("cut.doc", signatureOnly)));
}

// The term i * 7 repeats every 256 bytes and would make all pages alike. Adding the page number
// tells them apart: the byte at offset 5 is 35 in page 0 and 36 in page 1, so a page served in
// place of its neighbour shows.
std::vector<std::uint8_t> Numbered(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
  return bytes;
}

TEST_F(FileSourceTest, ReadsWhatTheFileHoldsAcrossPagesAndAtTheEnd) {
  const std::vector<std::uint8_t> bytes = Numbered(3 * 4096 + 100);
  FileByteSource source(Write("numbered.bin", bytes));
  EXPECT_EQ(source.Size(), bytes.size());
  struct Case {
    std::uint64_t offset;
    std::size_t count;
    std::size_t expected;
  };
  // The file has 12388 bytes. The read at 4090 takes six bytes from each side of a page border,
  // and the one at 12378 finds only 10 of its 20. In the last case offset plus count wraps around
  // to 5, so a bounds check built on that sum would take the read for one inside the file.
  const Case cases[] = {
      {0, 8, 8},
      {4090, 12, 12},
      {100, 3 * 4096, 3 * 4096},
      {3 * 4096 + 90, 20, 10},
      {bytes.size(), 4, 0},
      {1ULL << 62, 4, 0},
      {~std::uint64_t{0} - 2, 8, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out(c.count, 0xEE);
    ASSERT_EQ(source.ReadAt(c.offset, out), c.expected) << c.offset;
    for (std::size_t i = 0; i < c.expected; ++i) ASSERT_EQ(out[i], bytes[c.offset + i]) << c.offset + i;
  }
}

TEST_F(FileSourceTest, ReadsEachPageOnceWhileItIsKeptAndBoundsWhatItKeeps) {
  // More than twice the pages that can be kept, so the walk below has to push pages out, and the
  // file is too large to come in whole with the first read.
  const std::size_t pages = FileByteSource::kKeptPages * 2 + 3;
  const std::vector<std::uint8_t> bytes = Numbered(pages * 4096);
  FileByteSource source(Write("pages.bin", bytes));
  std::uint8_t four[4];
  for (int round = 0; round < 3; ++round) {
    for (std::uint64_t offset = 0; offset < 4096; offset += 64) source.ReadAt(offset, four);
  }
  EXPECT_EQ(source.BytesRead(), 4096u);  // many small reads, one system read of one page
  // The second round returns to page 0 after its place has gone to later pages. The bytes must be
  // right whether a page is still kept or is read again.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t page = 0; page < pages; ++page) {
      ASSERT_EQ(source.ReadAt(page * 4096 + 5, four), 4u);
      EXPECT_EQ(four[0], bytes[page * 4096 + 5]) << page;
    }
  }
}

TEST_F(FileSourceTest, AWideReadTakesThePagesItLacksInOneSystemRead) {
  constexpr std::size_t kPage = FileByteSource::kPageSize;
  const std::vector<std::uint8_t> bytes = Numbered(40 * kPage + 300);
  struct Case {
    const char* label;
    std::uint64_t keptFirst;  // a byte read before, so that its page is kept
    std::uint64_t offset;
    std::size_t count;
    std::uint64_t systemReads;  // for the wide read alone
  };
  // One system read brings in at most sixteen pages. The last 64 KiB start 300 bytes into page 24
  // and end in page 40, which makes 17 pages and two reads. In the last case pages 0 to 40 are
  // touched; page 0 is kept already, and the other 40 come as 16, 16 and 8.
  const Case cases[] = {
      {"sixteen whole pages", 0, 8 * kPage, 16 * kPage, 1},
      {"the last 64 KiB, as a zip reader asks: 17 pages", 0, bytes.size() - 16 * kPage, 16 * kPage, 2},
      {"across the end of the file", 0, bytes.size() - 2 * kPage - 10, 3 * kPage, 1},
      {"the first page kept already", 5 * kPage, 5 * kPage + 100, 6 * kPage, 1},
      {"more pages than are kept", 0, 100, 40 * kPage, 3},
  };
  for (const Case& c : cases) {
    // A new source for each case, as pages kept from the case before would lower the count of
    // system reads.
    FileByteSource source(Write("wide.bin", bytes));
    std::uint8_t one[1];
    source.ReadAt(c.keptFirst, one);
    const std::uint64_t before = source.SystemReads();
    std::vector<std::uint8_t> out(c.count);
    const std::size_t expected = std::min<std::uint64_t>(c.count, bytes.size() - c.offset);
    ASSERT_EQ(source.ReadAt(c.offset, out), expected) << c.label;
    EXPECT_EQ(source.SystemReads() - before, c.systemReads) << c.label;
    for (std::size_t i = 0; i < expected; ++i) ASSERT_EQ(out[i], bytes[c.offset + i]) << c.label << " at " << i;
    // What was read stays kept: reading it again costs nothing.
    const std::uint64_t afterWide = source.SystemReads();
    // The last byte delivered, or the last one of the first sixteen pages' worth when more was
    // read. Its page is sure to be still kept only if a single system read did the work, hence the
    // condition on the count below.
    const std::uint64_t lastKept = c.offset + std::min<std::size_t>(expected, 16 * kPage) - 1;
    source.ReadAt(lastKept, one);
    EXPECT_EQ(one[0], bytes[lastKept]) << c.label;
    if (c.systemReads == 1) {
      EXPECT_EQ(source.SystemReads(), afterWide) << c.label;
    }
  }
}

// A file that fits the kept pages comes in whole with the first read, wherever that read is: a
// compound file's walk from its header to its directory and streams then costs one system read.
// One a byte larger is read page by page.
TEST_F(FileSourceTest, AFileThatFitsTheKeptPagesIsReadWholeAtOnce) {
  constexpr std::size_t kWhole = FileByteSource::kWholeFileBytes;
  for (const std::size_t size : {std::size_t{1}, std::size_t{5000}, kWhole - 1, kWhole, kWhole + 1}) {
    const std::vector<std::uint8_t> bytes = Numbered(size);
    FileByteSource source(Write("small.bin", bytes));
    std::uint8_t one[1];
    // First, last and middle byte. In the file one byte too large these lie in three different
    // pages, which gives the three system reads expected below; in the smaller ones the first read
    // has already brought everything.
    for (const std::uint64_t offset : {std::uint64_t{0}, std::uint64_t{size - 1}, std::uint64_t{size / 2}}) {
      ASSERT_EQ(source.ReadAt(offset, one), 1u) << size;
      EXPECT_EQ(one[0], bytes[offset]) << size << " at " << offset;
    }
    EXPECT_EQ(source.SystemReads(), size <= kWhole ? 1u : 3u) << size;
  }
}

TEST(MemorySource, ReadsUpToTheEnd) {
  // BytesRead counts what was delivered, not what was asked for: 2 of 4 bytes at offset 3, then
  // nothing twice. The largest offset plus 4 wraps around to 3, which must not pass for a place
  // inside the five bytes.
  MemoryByteSource source({1, 2, 3, 4, 5});
  std::uint8_t out[4] = {};
  EXPECT_EQ(source.ReadAt(3, out), 2u);
  EXPECT_EQ(out[1], 5);
  EXPECT_EQ(source.ReadAt(5, out), 0u);
  EXPECT_EQ(source.ReadAt(~std::uint64_t{0}, out), 0u);
  EXPECT_EQ(source.BytesRead(), 2u);
}

}  // namespace
}  // namespace quorvane
