#pragma once
// What the benchmarks over files share: a folder of generated documents, and the baseline that
// only opens each file, reads a piece of it (or one at each end) and closes it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace quorvane::bench {

// `count` files in a temporary folder (removed at exit), file i named name(i) and holding content(i).
class TBenchFolder {
 public:
  TBenchFolder(int count, const std::function<std::string(int)>& name, const std::function<std::string(int)>& content) {
    for (int i = 0; i < count; ++i) paths_.push_back(folder_.Write(name(i), content(i)));
    // Written back before any timing starts, so that the system's writeback does not land in a measurement.
    ::sync();
  }
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  test::TempFolder folder_;
  std::vector<std::string> paths_;
};

// How much the baseline reads of each file: its start (where a compound file keeps its header, a
// PDF its version), its end (where a zip keeps its central directory, a PDF its trailer), or both.
struct TBaselinePieces {
  std::size_t headBytes = 0;
  std::size_t tailBytes = 0;
};

// The baseline: every file opened, its pieces read, and closed.
inline void OpenReadClose(benchmark::State& state, const std::vector<std::string>& paths, TBaselinePieces pieces) {
  std::vector<char> buffer(std::max(pieces.headBytes, pieces.tailBytes));
  std::uint64_t bytes = 0;
  const auto read = [&buffer, &bytes](int fd, std::size_t count, off_t start) {
    const ssize_t got = ::pread(fd, buffer.data(), count, start);
    bytes += got > 0 ? static_cast<std::uint64_t>(got) : 0;
  };
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (pieces.headBytes > 0) read(fd, pieces.headBytes, 0);
      if (pieces.tailBytes > 0) {
        struct stat info {};
        ::fstat(fd, &info);
        const auto tail = static_cast<off_t>(pieces.tailBytes);
        read(fd, pieces.tailBytes, info.st_size > tail ? info.st_size - tail : 0);
      }
      ::close(fd);
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes_read_per_file"] = static_cast<double>(bytes) / static_cast<double>(paths.size());
  state.counters["files"] = static_cast<double>(paths.size());
}

// Where the baseline reads when it reads one piece.
enum class TBaselinePiece { Start, End };

// The baseline of one piece: `pieceBytes` from each file's start or its end.
inline void OpenReadClose(benchmark::State& state, const std::vector<std::string>& paths, std::size_t pieceBytes,
                          TBaselinePiece piece) {
  OpenReadClose(state, paths,
                piece == TBaselinePiece::Start ? TBaselinePieces{pieceBytes, 0} : TBaselinePieces{0, pieceBytes});
}

}  // namespace quorvane::bench
