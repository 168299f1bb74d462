#pragma once
// Turning one document's summary properties and the user's naming settings into the document's new
// base name (no folder, no extension), numbered past the names on disk and in the rename list.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "naming/naming_settings.h"
#include "naming/rename_rows.h"
#include "summary/summary_information.h"

namespace quorvane {

// True when something other than a folder exists under the path (FileExists in the program).
using TFileExistsTest = std::function<bool(const std::string& path)>;

// Answers the numbering questions: the first N = first, first + 1, ... for which Stem + N + Extension
// names neither an existing file nor a name planned in the rename list, and whether a path is such
// a name.
class TNameNumbering {
 public:
  virtual ~TNameNumbering() = default;
  virtual std::uint64_t FirstFreeNumber(const std::string& stem, const std::string& extension,
                                        std::uint64_t first = 1) = 0;
  virtual bool IsFree(const std::string& path) = 0;
};

// Raised for a document whose new name cannot be made within kMaxFileNameBytes: its extension, the
// suffix and the numbering leave no room for anything of the rest. The command ends before
// anything is renamed.
class ENameTooLong : public std::runtime_error {
 public:
  static constexpr const char* kReason =
      "no new name of at most 255 bytes can be made for it: its extension, the suffix and the numbering "
      "leave no room";
  explicit ENameTooLong(const std::string& path);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The name made of the prefix, the chosen fields' values (cut to MaxLength) and the suffix, cleaned of the characters
// that cannot stand in a file name (and of invisible ones, such as zero-width characters and
// bidirectional controls) and of leading dots; "A New Filename" when nothing is left. Neither
// numbered nor shortened.
std::string GatherName(const TNamingSettings& settings, const TSummaryInformation& info);

// True when at least one chosen field gives the name something: a value that is more than spaces,
// controls, invisible characters and dots. Without one the name is the prefix, the suffix or the
// fallback name alone.
bool AnyFieldContributes(const TNamingSettings& settings, const TSummaryInformation& info);

// The new base name of the document at `source`: the gathered name, and with auto-increment on,
// the delimiter and the first number that `numbering` finds free for it in the document's folder
// (with NumberWhenTaken: no number when the name is free, else the first free number from 2).
// Never empty. With the document's extension it fits kMaxFileNameBytes: the part made of the prefix
// and the values is cut before the first character that does not fit, and loses the spaces and
// delimiters it then ends with; the suffix, the numbering and the extension are never cut. Raises
// ENameTooLong when even that leaves no name.
std::string BuildNewName(const std::string& source, const TNamingSettings& settings, const TSummaryInformation& info,
                         TNameNumbering& numbering);

}  // namespace quorvane
