#pragma once
// The title styles of a styles part, worked out once per distinct part: the documents of one
// template or producer share theirs byte for byte, and parsing it costs more than all of a
// document's properties.
#include <set>
#include <string>

namespace quorvane {

// The most bytes a styles part may have to be kept, and how many parts are kept at a time (the
// least recently used one goes first): at most 4 MiB for the whole process.
constexpr std::size_t kMaxCachedStylesBytes = 256 * 1024;
constexpr std::size_t kCachedStylesParts = 16;

// TitleStyleIds of the styles part `stylesXml` (its first kMaxHeadingPartBytes), taken from an
// earlier part of exactly the same bytes when one is kept. Safe to call from several threads.
std::set<std::string> CachedTitleStyleIds(const std::string& stylesXml);

}  // namespace quorvane
