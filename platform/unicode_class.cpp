/*
 * Classifies and lowercases single code points through one shared C.UTF-8 locale, so results do
 * not depend on the process's locale. If that locale cannot be created, each function falls back
 * to the process's current one.
 */
#include "platform/unicode_class.h"

#include <locale.h>
#include <cwctype>

namespace quorvane {
namespace {

// glibc's C.UTF-8 knows every script, its classes and cases.
locale_t UnicodeClasses() {
  // Created once, on first use, even with several threads calling; a failed creation is kept too
  // and not retried.
  static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return classes;
}

}  // namespace

bool IsUnicodeSpace(char32_t code) {
  const locale_t classes = UnicodeClasses();
  const auto wide = static_cast<wint_t>(code);
  return classes ? iswspace_l(wide, classes) : std::iswspace(wide);
}

bool IsUnicodeLetter(char32_t code) {
  const locale_t classes = UnicodeClasses();
  const auto wide = static_cast<wint_t>(code);
  return classes ? iswalpha_l(wide, classes) : std::iswalpha(wide);
}

}  // namespace quorvane

namespace quorvane {

// Maps one code point to one, returning those without a lower case unchanged.
char32_t UnicodeLower(char32_t code) {
  const locale_t classes = UnicodeClasses();
  const auto wide = static_cast<wint_t>(code);
  return static_cast<char32_t>(classes ? towlower_l(wide, classes) : std::towlower(wide));
}

}  // namespace quorvane
