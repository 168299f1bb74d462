#pragma once
// What the benchmarks over files share: a folder of generated documents, and the baseline that
// only opens each file, reads one piece of it and closes it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Where the baseline reads: the start of each file (where a compound file keeps its header) or its
// end (where a zip keeps its central directory).
enum class TBaselinePiece { Start, End };

// The baseline: every file opened, `pieceBytes` read from its start or its end, and closed.
inline void OpenReadClose(benchmark::State& state, const std::vector<std::string>& paths, std::size_t pieceBytes,
                          TBaselinePiece piece) {
  std::vector<char> buffer(pieceBytes);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      off_t start = 0;
      if (piece == TBaselinePiece::End) {
        struct stat info {};
        ::fstat(fd, &info);
        start = info.st_size > static_cast<off_t>(pieceBytes) ? info.st_size - static_cast<off_t>(pieceBytes) : 0;
      }
      const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), start);
      ::close(fd);
      bytes += got > 0 ? static_cast<std::uint64_t>(got) : 0;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes_read_per_file"] = static_cast<double>(bytes) / static_cast<double>(paths.size());
  state.counters["files"] = static_cast<double>(paths.size());
}

}  // namespace quorvane::bench
