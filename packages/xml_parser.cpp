#include "packages/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>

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

std::string_view AttributeValue(const char** attributes, std::string_view name) {
  for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr; attribute += 2) {
    if (name == attribute[0]) return attribute[1];
  }
  return {};
}

TXmlParser::TXmlParser(TXmlHandler& handler) : handler_(handler), parser_(TakeParser()) {
  XML_Parser parser = Parser(parser_);
  XML_SetHashSalt(parser, ProcessHashSalt());
  XML_SetUserData(parser, this);
  XML_SetElementHandler(
      parser,
      [](void* self, const char* name, const char** attributes) {
        static_cast<TXmlParser*>(self)->handler_.OnStart(name, attributes);
      },
      [](void* self, const char*) { static_cast<TXmlParser*>(self)->handler_.OnEnd(); });
  XML_SetCharacterDataHandler(parser, [](void* self, const char* text, int length) {
    static_cast<TXmlParser*>(self)->handler_.OnText(std::string_view(text, static_cast<std::size_t>(length)));
  });
  XML_SetStartDoctypeDeclHandler(
      parser, [](void* self, const char*, const char*, const char*, int) { static_cast<TXmlParser*>(self)->Stop(); });
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

TXmlParser::~TXmlParser() { GiveBackParser(Parser(parser_)); }

bool TXmlParser::Feed(std::span<const char> bytes, bool last) {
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

void TXmlParser::FeedPrefix(std::span<const char> bytes, std::size_t limit) {
  Feed(bytes.first(std::min(bytes.size(), limit)), bytes.size() <= limit);
}

void TXmlParser::Stop() {
  over_ = true;
  XML_StopParser(Parser(parser_), XML_FALSE);
}

}  // namespace quorvane
