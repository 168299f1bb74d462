// quorvane-cli props FILE...: what each document would contribute to a new name.
#include <string>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/ordered_work.h"
#include "tools/cli_commands.h"
#include "tools/cli_options.h"
#include "tools/line_output.h"
#include "tools/props_line.h"

namespace quorvane::cli {
namespace {

// What a worker hands to the output step. The failure flag travels with its line, so the workers
// share no flag.
struct TPathLine {
  std::string text;
  bool failed = false;
};

}  // namespace

TExitStatus Props(const TCliRequest& request) {
  bool anyFailed = false;
  const std::vector<TListedPath> paths = ListPaths(request.paths, request.recursive);
  TLineOutput output;
  // Documents are read on several threads; their lines come out in the order of the paths.
  ProduceInOrder(
      paths.size(), WorkerCount(),
      [&paths, &request](std::size_t item) {
        TPathLine line;
        line.failed = AppendPropsLine(paths[item], request.heading, request.headingOptions, line.text);
        return line;
      },
      [&anyFailed, &output](std::size_t, const TPathLine& line) {
        anyFailed = anyFailed || line.failed;
        output.Buffer() += line.text;
        output.Written();
      });
  return anyFailed ? TExitStatus::SomeFailed : TExitStatus::Success;
}

}  // namespace quorvane::cli
