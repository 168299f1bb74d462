// The package reader over real packages (the shared corpus, many broken on purpose): every file
// answers (a verdict or the storage error), none crashes or hangs, and a fair share qualifies.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "packages/package_limits.h"
#include "packages/package_reader.h"
#include "storage/storage_error.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

std::string Answer(const fs::path& path) {
  auto source = std::make_shared<FileByteSource>(path.string());
  std::array<std::uint8_t, kSignatureBytes> first{};
  const std::size_t count = source->ReadAt(0, first);
  try {
    const TPackageReading reading =
        HasZipSignature(std::span(first).first(count)) ? ReadZipPackage(source) : ReadFlatOdfFile(*source);
    return reading.verdict == TPackageVerdict::Qualifies ? "qualifies" : "refused";
  } catch (const EStorageError&) {
    return "error";
  }
}

TEST(PackageCorpusTest, EveryFileAnswers) {
  const auto corpus = test::PackageCorpusDir();
  if (!corpus) GTEST_SKIP() << "no package corpus beside the project (../shared/corpus-packages)";
  std::map<std::string, int> answers;
  for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
    if (!entry.is_regular_file()) continue;
    ++answers[Answer(entry.path())];
  }
  for (const auto& [answer, count] : answers) std::printf("%s: %d\n", answer.c_str(), count);
  EXPECT_GT(answers["qualifies"], 300);
}

}  // namespace
}  // namespace quorvane
