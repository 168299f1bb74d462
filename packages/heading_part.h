#pragma once
// What the heading readers share: a handler that walks an XML part's tree and may skip whole
// elements or end the read, and parts handed over as something that feeds a handler (a zip entry
// or bytes in memory), at most kMaxHeadingPartBytes of each.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "packages/xml_parser.h"

namespace quorvane {

class TXmlTreeHandler : public TXmlHandler {
 public:
  // The parser that feeds this handler, which Stop ends; set before each part.
  void Attach(TXmlParser& parser);

 protected:
  // The element that starts, below every skipped one; depth() is its depth (the root's is 1).
  virtual void Start(std::string_view name, const char** attributes) = 0;
  // The element at depth() ends (never one that was skipped).
  virtual void End() = 0;
  // Text directly inside the innermost element, outside skipped ones.
  virtual void Text(std::string_view) {}

  // From Start: the text directly inside the element that starts (a w:t, an a:t) is added to
  // Collected(), until it ends.
  void CollectElementText() { textDepth_ = depth_; }
  std::string& Collected() { return collected_; }

  std::size_t depth() const { return depth_; }
  // From Start: nothing inside the element that starts reaches the handler, nor its end.
  void SkipElement() { skipDepth_ = depth_; }
  // Ends the read of the part.
  void Stop();

 private:
  void OnStart(std::string_view name, const char** attributes) final;
  void OnEnd() final;
  void OnText(std::string_view text) final;

  TXmlParser* parser_ = nullptr;
  std::size_t depth_ = 0;
  std::size_t skipDepth_ = 0;  // the depth of the element being skipped, 0 for none
  std::size_t textDepth_ = 0;  // the depth of the element whose text is collected, 0 for none
  std::string collected_;
};

// A part as the readers take it: it feeds a handler the part's first kMaxHeadingPartBytes bytes.
using TPartFeed = std::function<void(TXmlTreeHandler& handler)>;

// Feeds `handler` the first kMaxHeadingPartBytes of `bytes`.
void FeedBytes(std::span<const char> bytes, TXmlTreeHandler& handler);
// A part held in memory; `bytes` must outlive it.
TPartFeed PartOfBytes(std::span<const char> bytes);

// mc:Fallback repeats what its mc:Choice holds, for older readers ([ECMA-376] Part 3, 10.2): the
// heading readers take the choice and skip the fallback.
constexpr std::string_view kMarkupFallbackName = "http://schemas.openxmlformats.org/markup-compatibility/2006|Fallback";

// The local name of an expat name ("uri|local"), and its namespace URI.
std::string_view LocalName(std::string_view name);
std::string_view NamespaceOf(std::string_view name);

// ASCII letters compared without case: built-in style names are stored in English.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace quorvane
