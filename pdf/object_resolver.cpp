#include "pdf/object_resolver.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFXRefEntry.hh>
#include <qpdf/QUtil.hh>

#include <limits>
#include <string>

#include "pdf/pdf_limits.h"

namespace quorvane {
namespace {

// ISO 32000-1 7.5.8.3: type 2 in a cross-reference stream, an object kept in an object stream.
constexpr int kCompressedEntry = 2;

// As qpdf's own tokenizer for object streams, which takes the end of the data as the end of a token.
class TStreamTokenizer : public QPDFTokenizer {
 public:
  TStreamTokenizer() { allowEOF(); }
};

}  // namespace

TObjectResolver::TObjectResolver(QPDF& pdf) : pdf_(pdf) {
  // ISO 32000-1 7.5.8: only a cross-reference stream (the whole trailer, or a hybrid file's
  // /XRefStm) can place an object in an object stream; other files are read by qpdf alone, and
  // do not pay for a copy of the table.
  QPDFObjectHandle trailer = pdf_.getTrailer();
  mayUseObjectStreams_ =
      trailer.isDictionary() && (trailer.getKey("/Type").isNameAndEquals("/XRef") || trailer.hasKey("/XRefStm"));
}

QPDFObjectHandle TObjectResolver::Resolve(QPDFObjectHandle handle) {
  if (!mayUseObjectStreams_ || !handle.isIndirect()) return handle;
  return ParseFromObjectStream(handle.getObjGen()).value_or(handle);
}

std::optional<QPDFObjectHandle> TObjectResolver::ParseFromObjectStream(QPDFObjGen object) {
  if (!xref_) xref_ = pdf_.getXRefTable();
  const auto entry = xref_->find(object);
  if (entry == xref_->end() || entry->second.getType() != kCompressedEntry) return std::nullopt;
  const TObjectStream* stream = ObjectStream(entry->second.getObjStreamNumber());
  if (stream == nullptr) return std::nullopt;
  const auto offset = stream->offsets.find(object.getObj());
  if (offset == stream->offsets.end()) return std::nullopt;
  try {
    auto input = std::make_shared<BufferInputSource>(pdf_.getFilename() + " object stream", stream->data.get());
    input->seek(offset->second, SEEK_SET);
    TStreamTokenizer tokenizer;
    bool empty = false;
    QPDFObjectHandle parsed =
        QPDFObjectHandle::parse(input, "object " + object.unparse(' '), tokenizer, empty, nullptr, &pdf_);
    if (empty) return std::nullopt;  // qpdf's to settle, as it warns about it
    return parsed;
  } catch (const std::exception&) {
    return std::nullopt;  // qpdf then reads it, and gives it the value it gives damaged objects
  }
}

const TObjectResolver::TObjectStream* TObjectResolver::ObjectStream(int number) {
  auto known = streams_.find(number);
  if (known == streams_.end()) known = streams_.emplace(number, IndexObjectStream(pdf_, number)).first;
  return known->second ? &*known->second : nullptr;
}

// The index as qpdf reads it: /N pairs of object number and offset from /First at the start of the
// decoded data, a later pair for the same number replacing an earlier one. Any fault that makes qpdf give up on the
// stream leaves it to qpdf.
std::optional<TObjectResolver::TObjectStream> TObjectResolver::IndexObjectStream(QPDF& pdf, int number) {
  try {
    QPDFObjectHandle stream = pdf.getObject(number, 0);
    if (!stream.isStream()) return std::nullopt;
    QPDFObjectHandle dictionary = stream.getDict();
    if (!dictionary.getKey("/N").isInteger() || !dictionary.getKey("/First").isInteger()) return std::nullopt;
    const int count = dictionary.getKey("/N").getIntValueAsInt();
    const long long first = dictionary.getKey("/First").getIntValueAsInt();
    if (count > kMaxIndexedObjectStreamEntries) return std::nullopt;
    TObjectStream result;
    result.data = stream.getStreamData(qpdf_dl_specialized);
    auto input = std::make_shared<BufferInputSource>(pdf.getFilename() + " object stream", result.data.get());
    TStreamTokenizer tokenizer;
    for (int i = 0; i < count; ++i) {
      const QPDFTokenizer::Token objectNumber = tokenizer.readToken(input, "object stream", true);
      const QPDFTokenizer::Token objectOffset = tokenizer.readToken(input, "object stream", true);
      if (!objectNumber.isInteger() || !objectOffset.isInteger()) return std::nullopt;
      const int objectId = QUtil::string_to_int(objectNumber.getValue().c_str());
      const long long offset = QUtil::string_to_int(objectOffset.getValue().c_str());
      // qpdf takes the offset from /First as an int, and fails the stream when it is none.
      if (offset + first < std::numeric_limits<int>::min() || offset + first > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      result.offsets[objectId] = offset + first;
    }
    return result;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace quorvane
