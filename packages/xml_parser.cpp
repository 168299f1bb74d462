#include "packages/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <new>
#include <random>
#include <vector>

#include "platform/ordered_work.h"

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

// Parsers kept for the next parts read: resetting one costs far less than making one. Each keeps
// its input buffer, at most one part's size (4 MiB), and there are at most as many as the threads
// that read at once. They are the process's, not each thread's: a thread_local with a destructor
// has its storage freed before the destructor runs when a thread ends under mingw-w64's emulated
// TLS, and the worker threads of a Windows build crashed as they ended.
class TSpareParsers {
 public:
  TSpareParsers() = default;
  TSpareParsers(const TSpareParsers&) = delete;
  TSpareParsers& operator=(const TSpareParsers&) = delete;
  ~TSpareParsers() {
    for (const XML_Parser parser : parsers_) XML_ParserFree(parser);
  }

  // A kept parser, reset; nullptr when none is kept.
  XML_Parser Take() {
    const std::lock_guard guard(lock_);
    while (!parsers_.empty()) {
      const XML_Parser parser = parsers_.back();
      parsers_.pop_back();
      if (XML_ParserReset(parser, nullptr) == XML_TRUE) return parser;
      XML_ParserFree(parser);
    }
    return nullptr;
  }

  void Keep(XML_Parser parser) {
    {
      const std::lock_guard guard(lock_);
      if (parsers_.size() < kMaxWorkers) {
        parsers_.push_back(parser);
        return;
      }
    }
    XML_ParserFree(parser);
  }

 private:
  std::mutex lock_;
  std::vector<XML_Parser> parsers_;
};

TSpareParsers& SpareParsers() {
  static TSpareParsers spares;
  return spares;
}

// A parser with no handlers and no state of an earlier part.
XML_Parser TakeParser() {
  if (const XML_Parser kept = SpareParsers().Take()) return kept;
  const XML_Parser parser = XML_ParserCreateNS(nullptr, kXmlNamespaceSeparator);
  if (parser == nullptr) throw std::bad_alloc();
  return parser;
}

void GiveBackParser(XML_Parser parser) { SpareParsers().Keep(parser); }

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
