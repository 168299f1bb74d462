#include <windows.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "platform/file_paths.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

constexpr std::string_view kRefusedCharacters = "<>:\"/\\|?*";
constexpr std::array<std::string_view, 4> kDeviceNames = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDeviceNames = {"COM", "LPT"};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True for CON, NUL, COM1, LPT9, ... in any case: what stands before the first dot, without the
// spaces that end it, names a device in every folder.
bool IsDeviceName(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::transform(base.begin(), base.end(), base.begin(), Upper);
  if (std::find(kDeviceNames.begin(), kDeviceNames.end(), base) != kDeviceNames.end()) return true;
  return base.size() == 4 && base[3] >= '0' && base[3] <= '9' &&
         std::find(kNumberedDeviceNames.begin(), kNumberedDeviceNames.end(), std::string_view(base).substr(0, 3)) !=
             kNumberedDeviceNames.end();
}

// The name in capitals: NTFS compares names by its table of capitals, which the system's mapping to
// capitals follows.
std::string NameKey(std::string_view name) {
  std::optional<std::wstring> wide = WideText(name);
  if (!wide) return std::string(name);
  CharUpperBuffW(wide->data(), static_cast<DWORD>(wide->size()));
  return Utf8Text(*wide);
}

}  // namespace

std::string SystemNameProblem(std::string_view name) {
  if (name.find_first_of(kRefusedCharacters) != std::string_view::npos)
    return "it holds a character Windows refuses in names (< > : \" / \\ | ? *)";
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return "it ends with a dot or a space";
  if (IsDeviceName(name)) return "it is a device name Windows reserves (CON, PRN, AUX, NUL, COM1, LPT1, ...)";
  return "";
}

std::size_t TNameHash::operator()(std::string_view name) const { return std::hash<std::string>{}(NameKey(name)); }

bool TSameName::operator()(std::string_view a, std::string_view b) const { return a == b || NameKey(a) == NameKey(b); }

}  // namespace quorvane
