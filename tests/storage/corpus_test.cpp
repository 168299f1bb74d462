// The reader over real compound files (the shared corpus, many broken on purpose): no crash or hang
// on any of them, and for every file that olefile reads without a defect, the same root elements (and for files olefile
// reads only by ignoring defects, as many elements whenever we read them at all).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "tests/storage/cfb_test_util.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

using test::CorpusDir;
using test::SourceDir;

// "type:hex of the UTF-16LE name", the form the olefile script prints.
std::string Describe(const TStorageElement& element) {
  std::string text = std::to_string(static_cast<int>(element.type)) + ":";
  char hex[5];
  for (char16_t unit : element.name) {
    std::snprintf(hex, sizeof hex, "%02x%02x", unit & 0xFF, unit >> 8);
    text += hex;
  }
  return text;
}

struct TOracleLine {
  std::string status;
  std::vector<std::string> elements;
};

std::map<std::string, TOracleLine> RunOlefile(const fs::path& corpus) {
  const std::string command = "/usr/bin/python3 " + SourceDir() + "/tests/storage/olefile_root_listing.py '" +
                              corpus.string() + "' 2>/dev/null";
  std::map<std::string, TOracleLine> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string output;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  ::pclose(pipe);
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string path, status, elements;
    std::getline(fields, path, '\t');
    std::getline(fields, status, '\t');
    std::getline(fields, elements);
    TOracleLine& entry = lines[path];
    entry.status = status;
    std::istringstream items(elements);
    for (std::string item; std::getline(items, item, ',');) entry.elements.push_back(item);
  }
  return lines;
}

std::vector<std::string> ListOurs(const std::string& path) {
  auto root = StgOpenStorage(path);
  std::vector<std::string> listed;
  for (const auto& element : root->Elements()) {
    listed.push_back(Describe(element));
    try {
      if (auto stream = root->OpenStream(element.name)) {
        EXPECT_EQ(ReadRest(*stream, 4096).size(), stream->Size()) << path;
      }
    } catch (const EStorageError&) {
      // A broken stream is reported, never a crash; listing goes on.
    }
  }
  std::sort(listed.begin(), listed.end());
  return listed;
}

TEST(Corpus, AgreesWithOlefileAndNeverCrashes) {
  const std::optional<fs::path> corpus = CorpusDir();
  if (!corpus) GTEST_SKIP() << "the shared corpus is absent";
  const std::map<std::string, TOracleLine> oracle = RunOlefile(*corpus);
  if (oracle.empty()) GTEST_SKIP() << "/usr/bin/python3 with olefile is not available";

  int agreed = 0, refused = 0;
  for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    const auto known = oracle.find(path);
    std::vector<std::string> ours;
    try {
      ours = ListOurs(path);
    } catch (const EStorageError& error) {
      ++refused;
      std::printf("refused %s: %s\n", path.c_str(), error.what());
      EXPECT_TRUE(known == oracle.end() || known->second.status != "strict") << path << ": " << error.what();
      continue;
    }
    if (known == oracle.end() || known->second.status == "refused") continue;
    if (known->second.status == "strict") {
      EXPECT_EQ(ours, known->second.elements) << path;
    } else {
      // olefile gets through these by ignoring defects, and then decodes names of an odd byte
      // length with a trailing U+FFFD where we drop the half unit; the elements must still match up.
      EXPECT_EQ(ours.size(), known->second.elements.size()) << path;
    }
    ++agreed;
  }
  std::printf("%d files list as olefile lists them, %d refused\n", agreed, refused);
  EXPECT_GT(agreed, 0);
}

}  // namespace
}  // namespace quorvane
