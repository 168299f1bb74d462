#pragma once
// What both package fuzzers ask of every record they read: texts are UTF-8 without a zero byte and
// within their bound, counts are not negative. A failed check aborts, which the fuzzer reports.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "packages/package_limits.h"
#include "packages/package_properties.h"
#include "platform/code_page.h"

namespace quorvane {

inline void CheckPropertyText(const std::string& text) {
  TCodePageDecoder utf8(kCodePageUtf8);
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (text.size() > kMaxPropertyTextBytes || text.find('\0') != std::string::npos || utf8.ToUtf8(bytes) != text) {
    std::abort();
  }
}

inline void CheckPackageProperties(const TPackageProperties& p) {
  for (const std::string* text : {&p.Title, &p.Subject, &p.Author, &p.Comments, &p.Template, &p.LastAuthor,
                                  &p.RevNumber, &p.Category, &p.Manager, &p.Company, &p.Keywords}) {
    CheckPropertyText(*text);
  }
  if (p.EditTime < 0 || p.PageCount < 0 || p.WordCount < 0 || p.CharCount < 0) std::abort();
}

}  // namespace quorvane
