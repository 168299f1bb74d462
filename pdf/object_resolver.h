#pragma once
// Follows indirect references as qpdf does, but parses an object kept in an object stream on its
// own (C++17, as every file that includes qpdf's headers). qpdf parses every object of a stream
// when it is asked for one of them, and a file written with object streams keeps the catalog, the
// Info dictionary and all its pages in the same few streams: the few objects the properties need
// cost no more than in a file without them.
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace quorvane {

class TObjectResolver {
 public:
  explicit TObjectResolver(QPDF& pdf);

  // The object `handle` refers to, or `handle` itself when it is direct. An object of an object
  // stream comes parsed alone, with the value qpdf would give it; any other object, and one whose
  // stream is not as it should be, is left to qpdf.
  QPDFObjectHandle Resolve(QPDFObjectHandle handle);

 private:
  // ISO 32000-1 7.5.7: the stream's decoded bytes, and where each object starts in them.
  struct TObjectStream {
    std::shared_ptr<Buffer> data;
    std::unordered_map<int, long long> offsets;
  };

  std::optional<QPDFObjectHandle> ParseFromObjectStream(QPDFObjGen object);
  // The stream numbered `number`, nullptr when qpdf is to read its objects itself.
  const TObjectStream* ObjectStream(int number);
  static std::optional<TObjectStream> IndexObjectStream(QPDF& pdf, int number);

  QPDF& pdf_;
  bool mayUseObjectStreams_;
  std::optional<std::map<QPDFObjGen, QPDFXRefEntry>> xref_;
  std::map<int, std::optional<TObjectStream>> streams_;
};

}  // namespace quorvane
