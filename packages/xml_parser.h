#pragma once
// The one XML parser of the packages: expat, namespace-aware, set up by the package rules. A
// document type declaration ends the read at once, so no DTD, no external entity and no entity
// expansion is ever honoured; a reference to an undeclared entity is an XML error.
#include <cstddef>
#include <span>
#include <string_view>

namespace quorvane {

// Element and attribute names come as the namespace URI, '|' and the local name (no prefix).
constexpr char kXmlNamespaceSeparator = '|';

// What a parser hands its events to. `attributes` alternate names and values, ending with nullptr.
class TXmlHandler {
 public:
  virtual ~TXmlHandler() = default;
  virtual void OnStart(std::string_view name, const char** attributes) = 0;
  virtual void OnEnd() = 0;
  virtual void OnText(std::string_view text) = 0;
};

// The value of the attribute of that name; "" when there is none.
std::string_view AttributeValue(const char** attributes, std::string_view name);

class TXmlParser {
 public:
  explicit TXmlParser(TXmlHandler& handler);
  ~TXmlParser();
  TXmlParser(const TXmlParser&) = delete;
  TXmlParser& operator=(const TXmlParser&) = delete;

  // Parses the next piece of the part (`last` for its final piece). False when reading is over: the
  // handler stopped it, the XML is not well-formed (or declares a document type), or `last`.
  bool Feed(std::span<const char> bytes, bool last);
  // Feeds the first `limit` bytes of a part held in memory; the part counts as complete only when
  // it fits, so what the bound cuts stays unfinished.
  void FeedPrefix(std::span<const char> bytes, std::size_t limit);
  // Ends the read once the current event is handled.
  void Stop();

 private:
  TXmlHandler& handler_;
  void* parser_;  // XML_Parser
  bool over_ = false;
};

}  // namespace quorvane
