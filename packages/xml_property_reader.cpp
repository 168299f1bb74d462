#include "packages/xml_property_reader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>

#include "packages/package_limits.h"
#include "packages/property_values.h"

namespace quorvane {
namespace {

XML_Parser Parser(void* parser) { return static_cast<XML_Parser>(parser); }

// One hash salt for the process, drawn once: left to itself expat asks the system for random bytes
// for every part it parses, a system call each time.
unsigned long ProcessHashSalt() {
  static const unsigned long salt = [] {
    std::random_device device;
    // Two shifts of 16, as unsigned long may have only 32 bits.
    return (static_cast<unsigned long>(device()) << 16 << 16) ^ device();
  }();
  return salt;
}

struct TParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
// A parser kept for the next part this thread reads: resetting one costs far less than making one.
// It keeps its input buffer, at most one part's size (4 MiB) per thread.
thread_local std::unique_ptr<XML_ParserStruct, TParserFree> spareParser;

// A parser with no handlers and no state of an earlier part.
XML_Parser TakeParser() {
  if (spareParser && XML_ParserReset(spareParser.get(), nullptr) == XML_TRUE) return spareParser.release();
  const XML_Parser parser = XML_ParserCreateNS(nullptr, kXmlNamespaceSeparator);
  if (parser == nullptr) throw std::bad_alloc();
  return parser;
}

void GiveBackParser(XML_Parser parser) {
  if (spareParser) {
    XML_ParserFree(parser);
  } else {
    spareParser.reset(parser);
  }
}

}  // namespace

std::string_view TXmlElement::Attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return value;
  }
  return {};
}

TXmlPropertyReader::TXmlPropertyReader(TXmlScope scope, std::function<void(const TXmlElement&)> onProperty)
    : scope_(std::move(scope)), onProperty_(std::move(onProperty)), parser_(TakeParser()) {
  XML_Parser parser = Parser(parser_);
  XML_SetHashSalt(parser, ProcessHashSalt());
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(parser, &OnText);
  XML_SetStartDoctypeDeclHandler(parser, &OnDoctype);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

TXmlPropertyReader::~TXmlPropertyReader() { GiveBackParser(Parser(parser_)); }

bool TXmlPropertyReader::Feed(std::span<const char> bytes, bool last) {
  while (!over_) {
    // expat takes lengths as int: a larger piece goes in parts.
    const std::size_t length = std::min<std::size_t>(bytes.size(), INT_MAX);
    const bool final = last && length == bytes.size();
    if (XML_Parse(Parser(parser_), bytes.data(), static_cast<int>(length), final ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      over_ = true;
    }
    bytes = bytes.subspan(length);
    if (bytes.empty()) break;
  }
  if (last) over_ = true;
  return !over_;
}

void TXmlPropertyReader::OnStart(void* self, const char* name, const char** attributes) {
  static_cast<TXmlPropertyReader*>(self)->Start(name, attributes);
}

void TXmlPropertyReader::OnEnd(void* self, const char*) { static_cast<TXmlPropertyReader*>(self)->End(); }

void TXmlPropertyReader::OnText(void* self, const char* text, int length) {
  auto& reader = *static_cast<TXmlPropertyReader*>(self);
  if (!reader.collecting_ || reader.textCut_) return;
  // Once a character did not fit, nothing after it is kept either.
  const std::string_view piece(text, static_cast<std::size_t>(length));
  const std::size_t before = reader.element_.text.size();
  reader.textCut_ = !AppendWithinBound(reader.element_.text, piece, kMaxPropertyTextBytes);
  // An item keeps what the element's text kept of the piece, so items never pass its bound.
  if (reader.inItem_) reader.element_.items.back().text.append(reader.element_.text, before);
}

void TXmlPropertyReader::OnDoctype(void* self, const char*, const char*, const char*, int) {
  static_cast<TXmlPropertyReader*>(self)->Stop();
}

void TXmlPropertyReader::Stop() {
  over_ = true;
  XML_StopParser(Parser(parser_), XML_FALSE);
}

namespace {

void CopyAttributes(const char** attributes, TXmlElement& element) {
  for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr; attribute += 2) {
    element.attributes.emplace_back(attribute[0], attribute[1]);
  }
}

}  // namespace

void TXmlPropertyReader::StartItem(std::string_view name, const char** attributes) {
  if (element_.items.size() >= kMaxXmlItems) return;
  inItem_ = true;
  TXmlElement& item = element_.items.emplace_back();
  item.name = name;
  CopyAttributes(attributes, item);
}

void TXmlPropertyReader::HandOverAttributes(const char** attributes) {
  for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr && !over_;
       attribute += 2) {
    TXmlElement property;
    property.name = attribute[0];
    AppendWithinBound(property.text, attribute[1], kMaxPropertyTextBytes);
    onProperty_(property);
  }
}

void TXmlPropertyReader::Start(std::string_view name, const char** attributes) {
  ++depth_;
  const std::size_t containers = scope_.containers.size();
  if (collecting_) {  // a child of a property element only adds its text, and is an item two levels down
    if (depth_ == containers + 3) StartItem(name, attributes);
    return;
  }
  if (depth_ == 2 && !scope_.stopAt.empty() && name == scope_.stopAt) return Stop();
  if (depth_ <= containers && matched_ == depth_ - 1) {
    const std::string& expected = scope_.containers[depth_ - 1];
    if (expected.empty() || name == expected) {
      matched_ = depth_;
      rootSeen_ = true;
      containerSeen_ = containerSeen_ || depth_ == containers;
      if (depth_ == containers && scope_.attributesAreProperties) HandOverAttributes(attributes);
    } else if (depth_ == 1) {
      Stop();  // not the part we are looking for
    }
    return;
  }
  if (matched_ == containers && depth_ == containers + 1) {
    collecting_ = true;
    element_.name = name;
    element_.attributes.clear();
    element_.text.clear();
    element_.items.clear();
    textCut_ = false;
    CopyAttributes(attributes, element_);
  }
}

void TXmlPropertyReader::End() {
  const std::size_t containers = scope_.containers.size();
  if (collecting_ && depth_ == containers + 3) inItem_ = false;
  if (collecting_ && depth_ == containers + 1) {
    collecting_ = false;
    onProperty_(element_);
  } else if (!collecting_ && depth_ == matched_) {
    --matched_;
    if (depth_ == containers && !scope_.everyContainer) Stop();  // the properties are all read
  }
  --depth_;
}

}  // namespace quorvane
