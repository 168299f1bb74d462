// Fuzzes the making of a new name from the texts a document holds: its Title, Subject and Heading
// (any bytes, from any document) and the naming options, picked by the first byte. Whatever the
// texts, the name is a valid file name within 255 bytes, a value passed over as a placeholder is
// never in it, and no private-use character is.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "naming/name_sources.h"
#include "naming/new_name.h"
#include "naming/rename_commands.h"
#include "naming/utf8_characters.h"

namespace {

// Every number free: only the name itself is checked here.
class TFreeNumbering : public quorvane::TNameNumbering {
 public:
  std::uint64_t FirstFreeNumber(const std::string&, const std::string&, std::uint64_t first) override { return first; }
  bool IsFree(const std::string&) override { return false; }
};

bool HoldsPrivateUse(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const quorvane::TCharacter c = quorvane::CharacterAt(text, at);
    if (quorvane::IsPrivateUseCharacter(c.code)) return true;
    at += c.length;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned options = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string texts[3];
  for (std::string& text : texts) {
    const std::size_t end = rest.find('\n');
    text = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  quorvane::TSummaryInformation info;
  info.Title = texts[0];
  info.Heading = texts[1];
  info.Subject = texts[2];
  quorvane::TNamingSettings settings;
  settings.Labels = {(options & 1) ? "Heading | Title" : "Title | Heading", "Subject"};
  settings.PassOverPlaceholders = (options & 2) == 0;
  settings.NumberWhenTaken = (options & 4) != 0;
  settings.AutoIncrement = (options & 8) == 0;
  settings.MaxLength = (options >> 4) * 7;
  TFreeNumbering numbering;
  const std::string name = quorvane::BuildNewName("/d/a.doc", settings, info, numbering) + ".doc";
  if (!quorvane::IsValidNewFilename(name) || HoldsPrivateUse(name)) std::abort();
  for (const quorvane::TNamePart& part : quorvane::NameSources(settings, info)) {
    if (HoldsPrivateUse(part.value) || (part.label.empty() != part.value.empty())) std::abort();
    if (settings.PassOverPlaceholders && !part.value.empty() && quorvane::ScreenValue(part.value).passed)
      std::abort();  // what the rules let through, they let through again
  }
  return 0;
}
