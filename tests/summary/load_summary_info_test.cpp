/*
 * Checks how document properties are loaded from files on disk, and how the ways of failing
 * differ. Each test builds a property set, stores it as a stream of a compound file, damages the
 * bytes where needed, writes them to a temporary folder and loads the path into a record. A path
 * that is no document returns false and leaves the record alone; a document without summary
 * properties returns false and clears it; one that cannot be opened or followed raises
 * EStorageError. The short form of the loader works on a program-wide pointer, which has to be set
 * beforehand.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "summary/summary_reader.h"
#include "tests/support/compound_file_writer.h"
#include "tests/support/property_set_builder.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/summary_fields.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using namespace test;
namespace fs = std::filesystem;

const std::u16string kSummaryName = u"\u0005SummaryInformation";

class LoadSummaryInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = temp_.Path(); }

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller can open the path. Binary mode keeps Windows from altering newline bytes.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  test::TempFolder temp_;

  fs::path folder_;
};

TEST_F(LoadSummaryInfoTest, ReadsTheSummaryOfACompoundFileOnDisk) {
  // The creation time is stored in UTC but compared as local time, so the result depends on the
  // zone and it has to be fixed.
  ScopedTimeZone zone("Europe/Berlin");
  for (const std::uint16_t version : {3, 4}) {
    TCompoundFileWriter writer(version);
    writer.AddStream(u"WordDocument", std::vector<std::uint8_t>(10'000, 7));
    // A storage that shares the leading control character with the summary: matching on that
    // character alone would pick the wrong element.
    writer.AddStorage(kSummaryName.substr(0, 1) + u"ObjectPool");
    writer.AddStream(kSummaryName, PropertySetBuilder()
                                       .Add(2, TypedLpstr("Quarterly Report"))
                                       .Add(12, TypedFileTime(127'229'692'530'000'000ULL))  // 14:07:33 UTC
                                       .Add(15, TypedI4(1234))
                                       .Build());
    const std::string path = Write("v" + std::to_string(version) + ".doc", writer.Bytes());
    TSummaryInformation info;
    ASSERT_TRUE(LoadSummaryInfo(path, info)) << version;
    EXPECT_EQ(info.Title, "Quarterly Report");
    EXPECT_EQ(info.WordCount, 1234);
    TDateTime created = 0;
    // Berlin is one hour ahead of UTC in early March, so 14:07:33 becomes 15:07:33, and the odd
    // second goes down to 32.
    TryEncodeDateTime({2004, 3, 5, 15, 7, 32}, created);  // local time in Berlin, even seconds
    EXPECT_DOUBLE_EQ(info.Created, created);
  }
}

TEST_F(LoadSummaryInfoTest, PathsThatDoNotQualifyLeaveOrClearTheRecord) {
  // Two ways of having no properties: the summary stream exists but is empty, or only the other
  // property set is there. Both count as a document, so the old record is cleared.
  TCompoundFileWriter emptySummary;
  emptySummary.AddStream(kSummaryName, {});
  TCompoundFileWriter noSummary;
  noSummary.AddStream(u"\u0005DocumentSummaryInformation", PropertySetBuilder().Build());
  struct Case {
    std::string path;
    bool cleared;
    TDocumentVerdict verdict;
  };
  const Case cases[] = {
      {(folder_ / "missing.doc").string(), false, TDocumentVerdict::NotFound},
      {folder_.string(), false, TDocumentVerdict::Folder},
      {Write("text.doc", {'h', 'e', 'l', 'l', 'o'}), false, TDocumentVerdict::NotADocument},
      {Write("empty.doc", {}), false, TDocumentVerdict::NotADocument},
      {Write("empty-summary.doc", emptySummary.Bytes()), true, TDocumentVerdict::NoSummaryProperties},
      {Write("no-summary.doc", noSummary.Bytes()), true, TDocumentVerdict::NoSummaryProperties},
  };
  for (const Case& c : cases) {
    TSummaryInformation info;
    info.Title = "stale";
    EXPECT_FALSE(LoadSummaryInfo(c.path, info)) << c.path;
    EXPECT_EQ(info.Title, c.cleared ? "" : "stale") << c.path;
    // The first call may have cleared the title, so it is set again; otherwise the second call's
    // clearing could not be told from the first's.
    info.Title = "stale";
    EXPECT_EQ(ReadDocumentProperties(c.path, info), c.verdict) << c.path;
    EXPECT_EQ(info.Title, c.cleared ? "" : "stale") << c.path;
  }
}

// A document that is there but cannot be opened is an error in the system's words, never "not a
// document": a file without read permission (tried as another user when the tests run as the
// superuser, whom permissions do not bind) and a path longer than the system takes.
TEST_F(LoadSummaryInfoTest, ADocumentThatCannotBeOpenedRaisesTheSystemsReason) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permissions, users and fork; Windows access lists, which wine does not enforce, decide there";
#else
  TCompoundFileWriter writer;
  writer.AddStream(kSummaryName, PropertySetBuilder().Add(2, TypedLpstr("T")).Build());
  const std::string locked = Write("locked.doc", writer.Bytes());
  // The mode is taken away only after writing, since a file without permissions could not be
  // opened for writing either.
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  // Turns both outcomes into text, the verdict's reason or the exception's message, so one
  // comparison shows which of the two happened.
  const auto reason = [](const std::string& path) -> std::string {
    try {
      TSummaryInformation info;
      return std::string(VerdictReason(ReadDocumentProperties(path, info)));
    } catch (const EStorageError& error) {
      return error.what();
    }
  };
  if (geteuid() != 0) {
    EXPECT_EQ(reason(locked), "Permission denied");
  } else {
    // The other user must be able to enter the folder. A closed folder would give the same
    // message, and the file's own mode would go untested.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    // Giving up superuser rights cannot be undone, so it happens in a child process. The child
    // leaves through _exit, which skips the exit handlers and buffered output inherited from the
    // test program, and reports by exit status: 0 only if the switch and the message were both
    // right.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(setuid(65534) == 0 && reason(locked) == "Permission denied" ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as the user nobody";
  }
  // Repeated slashes count as one, so this names the existing file and its length is the only new
  // obstacle.
  EXPECT_EQ(reason(folder_.string() + std::string(5000, '/') + "locked.doc"), "File name too long");
#endif
}

TEST_F(LoadSummaryInfoTest, AContainerThatCannotBeFollowedRaisesTheStorageError) {
  TCompoundFileWriter writer;
  writer.AddStream(kSummaryName, PropertySetBuilder().Add(2, TypedLpstr("T")).Build());
  TCompoundFile file = writer.Build();
  file.PutU16(30, 20);  // a sector shift of 20: no sector size we can follow
  const std::string path = Write("corrupt.doc", file.bytes);
  TSummaryInformation info;
  EXPECT_THROW(LoadSummaryInfo(path, info), EStorageError);
}

// A summary stream of regular sectors (padded to 4096 bytes) whose chain loops after its first
// sector, the damage of some real files: the properties lie in that sector and are read; when a
// value lies past the damage, the storage error is raised.
TEST_F(LoadSummaryInfoTest, ASummaryChainDamagedBehindItsPropertiesIsStillRead) {
  // At 4096 bytes the stream leaves the mini stream, so its start sector is a regular one and the
  // FAT entry changed below belongs to its chain.
  Bytes summary = PropertySetBuilder().Add(4, TypedLpstr("Ada")).Build();
  summary.resize(4096);
  TCompoundFileWriter writer;
  writer.AddStream(kSummaryName, summary);
  TCompoundFile file = writer.Build();
  const std::uint32_t start = file.startSector[1];
  // The sector now names itself as its successor, so the second sector can no longer be reached.
  file.SetFatEntry(start, start);
  TSummaryInformation info;
  EXPECT_TRUE(LoadSummaryInfo(Write("looping.doc", file.bytes), info));
  EXPECT_EQ(info.Author, "Ada");

  // A value of 600 characters cannot fit in the first 512-byte sector, so reading it has to go
  // through the loop.
  Bytes far = PropertySetBuilder().Add(4, TypedLpstr(std::string(600, 'a'))).Build();
  far.resize(4096);
  TCompoundFileWriter farWriter;
  farWriter.AddStream(kSummaryName, far);
  TCompoundFile farFile = farWriter.Build();
  farFile.SetFatEntry(farFile.startSector[1], farFile.startSector[1]);
  EXPECT_THROW(LoadSummaryInfo(Write("looping-far.doc", farFile.bytes), info), EStorageError);
}

TEST_F(LoadSummaryInfoTest, TheProgramWideRecordIsFilledByTheShortForm) {
  TCompoundFileWriter writer;
  writer.AddStream(kSummaryName, PropertySetBuilder().Add(4, TypedLpstr("Ada")).Build());
  const std::string path = Write("global.doc", writer.Bytes());
  TSummaryInformation global;
  SummaryInfo = &global;
  // An ASSERT would leave the test at a failure and skip the reset below, and the program-wide
  // pointer would go on pointing at a local record that is gone.
  EXPECT_TRUE(LoadSummaryInfo(path));
  EXPECT_EQ(global.Author, "Ada");
  SummaryInfo = nullptr;
}

}  // namespace
}  // namespace quorvane
