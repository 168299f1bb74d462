/*
 * Turns a parser's start, text and end events into a depth-counted walk that hides skipped
 * elements from the derived handler. FeedBytes attaches the handler before feeding, because Stop
 * needs the parser pointer and the depths must start at zero.
 */
#include "packages/heading_part.h"

#include <algorithm>

#include "packages/heading_choice.h"

namespace quorvane {

// Text already in collected_ stays; only the position in the tree is reset.
void TXmlTreeHandler::Attach(TXmlParser& parser) {
  parser_ = &parser;
  depth_ = 0;
  skipDepth_ = 0;
  textDepth_ = 0;
}

void TXmlTreeHandler::Stop() {
  if (parser_ != nullptr) parser_->Stop();
}

void TXmlTreeHandler::OnStart(std::string_view name, const char** attributes) {
  ++depth_;
  if (skipDepth_ == 0) Start(name, attributes);
}

// The depth drops last, so End sees the same depth() as the matching Start.
void TXmlTreeHandler::OnEnd() {
  if (skipDepth_ == 0) {
    if (depth_ == textDepth_) textDepth_ = 0;
    End();
  } else if (skipDepth_ == depth_) {
    // Only the skipped element's own end matches; deeper ends just lower the depth.
    skipDepth_ = 0;
  }
  --depth_;
}

void TXmlTreeHandler::OnText(std::string_view text) {
  if (skipDepth_ != 0) return;
  // Text of a child element lies one level deeper and is not collected.
  if (depth_ == textDepth_) collected_ += text;
  Text(text);
}

void FeedBytes(std::span<const char> bytes, TXmlTreeHandler& handler) {
  TXmlParser parser(handler);
  handler.Attach(parser);
  parser.FeedPrefix(bytes, kMaxHeadingPartBytes);
}

TPartFeed PartOfBytes(std::span<const char> bytes) {
  return [bytes](TXmlTreeHandler& handler) { FeedBytes(bytes, handler); };
}

std::string_view LocalName(std::string_view name) {
  const std::size_t separator = name.rfind(kXmlNamespaceSeparator);
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

std::string_view NamespaceOf(std::string_view name) {
  const std::size_t separator = name.rfind(kXmlNamespaceSeparator);
  return separator == std::string_view::npos ? std::string_view() : name.substr(0, separator);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Only A to Z are folded, whatever the locale; other bytes must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace quorvane
