#include "pdf/qpdf_reading.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <limits>
#include <optional>
#include <string_view>

#include "pdf/bounded_filters.h"
#include "pdf/object_resolver.h"
#include "pdf/pdf_date.h"
#include "pdf/pdf_limits.h"
#include "pdf/pdf_text.h"
#include "pdf/qpdf_input.h"
#include "pdf/xmp_properties.h"
#include "storage/storage_error.h"

namespace quorvane {
namespace {

// ISO 32000-1 7.6.1: the only handler opened without a password of the user's is the standard one.
constexpr std::string_view kStandardSecurityHandler = "/Standard";

// Collects a stream's decoded bytes up to a bound, then ends the decoding: qpdf takes the
// exception as a failed read, and what came before it is kept.
class TBoundedCollector final : public Pipeline {
 public:
  explicit TBoundedCollector(std::size_t bound) : Pipeline("bounded collector", nullptr), bound_(bound) {}
  void write(unsigned char const* data, std::size_t length) override {
    const std::size_t room = bound_ - bytes_.size();
    bytes_.append(reinterpret_cast<const char*>(data), std::min(length, room));
    if (length > room) throw std::length_error("the stream is longer than it may be read");
  }
  void finish() override {}
  const std::string& Bytes() const { return bytes_; }

 private:
  std::size_t bound_;
  std::string bytes_;
};

// One logger that drops everything, shared by every file and thread: a QPDFLogger is made of
// several pipelines, and discarding writes nothing anywhere.
const std::shared_ptr<QPDFLogger>& SilentLogger() {
  static const std::shared_ptr<QPDFLogger> logger = [] {
    auto made = QPDFLogger::create();
    made->setInfo(made->discard());
    made->setWarn(made->discard());
    made->setError(made->discard());
    return made;
  }();
  return logger;
}

// The file's objects, each reference followed only when a field needs it.
class TObjects {
 public:
  explicit TObjects(QPDF& pdf) : resolver_(pdf) {}
  QPDFObjectHandle Of(QPDFObjectHandle handle) { return resolver_.Resolve(std::move(handle)); }
  // The value of `key` in `dictionary`; null when `dictionary` is none.
  QPDFObjectHandle Key(QPDFObjectHandle dictionary, const char* key) {
    return dictionary.isDictionary() ? Of(dictionary.getKey(key)) : QPDFObjectHandle::newNull();
  }

 private:
  TObjectResolver resolver_;
};

// The value of a key when it is a string, as UTF-8; "" otherwise, and when `dictionary` is none.
std::string TextOf(TObjects& objects, QPDFObjectHandle dictionary, const char* key) {
  QPDFObjectHandle value = objects.Key(std::move(dictionary), key);
  return value.isString() ? PdfTextToUtf8(value.getStringValue()) : std::string();
}

TDateTime DateOf(TObjects& objects, QPDFObjectHandle dictionary, const char* key) {
  const std::string text = TextOf(objects, std::move(dictionary), key);
  return text.empty() ? 0 : ParsePdfDate(text);
}

// ISO 32000-1 7.7.3.2: the page tree's root carries the number of pages in /Count.
std::int32_t PageCountOf(TObjects& objects, QPDFObjectHandle root) {
  QPDFObjectHandle pages = objects.Key(std::move(root), "/Pages");
  if (!pages.isDictionary()) return 0;
  if (objects.Key(pages, "/Type").isNameAndEquals("/Page")) return 1;
  QPDFObjectHandle count = objects.Key(pages, "/Count");
  if (!count.isInteger()) return 0;
  const long long value = count.getIntValue();
  return value >= 0 && value <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(value) : 0;
}

TXmpProperties XmpOf(TObjects& objects, QPDFObjectHandle root) {
  QPDFObjectHandle metadata = objects.Key(std::move(root), "/Metadata");
  if (!metadata.isStream()) return {};
  TBoundedCollector packet(kMaxXmpPacketBytes);
  metadata.pipeStreamData(&packet, 0, qpdf_dl_generalized, true);
  return ReadXmpPacket(packet.Bytes());
}

// Info's value when it has one, else the XMP value (read only when some field needs it).
class TFieldChooser {
 public:
  TFieldChooser(TObjects& objects, QPDFObjectHandle root) : objects_(objects), root_(std::move(root)) {}
  std::string Text(std::string fromInfo, std::string TXmpProperties::*field) {
    return fromInfo.empty() ? Xmp().*field : fromInfo;
  }
  TDateTime Date(TDateTime fromInfo, TDateTime TXmpProperties::*field) {
    return fromInfo == 0 ? Xmp().*field : fromInfo;
  }

 private:
  const TXmpProperties& Xmp() {
    if (!xmp_) {
      try {
        xmp_ = XmpOf(objects_, root_);
      } catch (const std::exception&) {
        xmp_ = TXmpProperties{};  // a metadata stream qpdf cannot follow adds nothing
      }
    }
    return *xmp_;
  }

  TObjects& objects_;
  QPDFObjectHandle root_;
  std::optional<TXmpProperties> xmp_;
};

// Asked after qpdf gave up: the trailer it found, if any, tells whether a security handler other
// than the standard one (the public-key handler) is why.
bool UsesOtherSecurityHandler(QPDF& pdf) {
  try {
    QPDFObjectHandle trailer = pdf.getTrailer();
    if (!trailer.isInitialized() || !trailer.isDictionary()) return false;
    QPDFObjectHandle encrypt = trailer.getKey("/Encrypt");
    if (!encrypt.isDictionary()) return false;
    return !encrypt.getKey("/Filter").isNameAndEquals(std::string(kStandardSecurityHandler));
  } catch (const std::exception&) {
    return false;
  }
}

// ISO 32000-1 7.6.5: with crypt filters (V 4 and up), strings and streams are encrypted only when
// /StrF and /StmF name a filter other than Identity, the default; a file that encrypts only its
// attachments (/EFF) opens in any reader without the user's password.
bool OnlyAttachmentsEncrypted(QPDF& pdf) {
  try {
    QPDFObjectHandle encrypt = pdf.getTrailer().getKey("/Encrypt");
    if (!encrypt.isDictionary() || !encrypt.getKey("/V").isInteger() || encrypt.getKey("/V").getIntValue() < 4) {
      return false;
    }
    const auto identity = [&](const char* key) {
      QPDFObjectHandle filter = encrypt.getKey(key);
      return filter.isNull() || filter.isNameAndEquals("/Identity");
    };
    return identity("/StmF") && identity("/StrF");
  } catch (const std::exception&) {
    return false;
  }
}

[[noreturn]] void RaiseUnreadable(const std::string& detail) {
  throw EStorageError(EStorageError::kCorrupt, "The PDF cannot be opened: " + detail + ".");
}

TPdfProperties PropertiesOf(QPDF& pdf) {
  TObjects objects(pdf);
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = objects.Key(trailer, "/Info");
  QPDFObjectHandle root = objects.Key(trailer, "/Root");
  TFieldChooser choose(objects, root);
  TPdfProperties p;
  p.Title = choose.Text(TextOf(objects, info, "/Title"), &TXmpProperties::Title);
  p.Subject = choose.Text(TextOf(objects, info, "/Subject"), &TXmpProperties::Subject);
  p.Author = choose.Text(TextOf(objects, info, "/Author"), &TXmpProperties::Author);
  p.Keywords = choose.Text(TextOf(objects, info, "/Keywords"), &TXmpProperties::Keywords);
  p.Created = choose.Date(DateOf(objects, info, "/CreationDate"), &TXmpProperties::Created);
  p.LastSaved = choose.Date(DateOf(objects, info, "/ModDate"), &TXmpProperties::LastSaved);
  p.Company = TextOf(objects, info, "/Company");
  p.PageCount = PageCountOf(objects, root);
  return p;
}

enum class TOpening { Opened, NeedsPassword, OnlyAttachmentsLocked };

// A key of any value for a file whose document is in clear: qpdf takes it without checking it
// against the file, and nothing read with it is decrypted.
constexpr std::string_view kKeyForClearDocument = "00000000000000000000000000000000";

// Raises the error of a file qpdf gave up on: the budget of its input, when that is why.
[[noreturn]] void RaiseGivenUp(const TQpdfInput& input, const std::string& detail) {
  RaiseUnreadable(input.OverBudget() ? std::string("its repair takes too long") : detail);
}

// Opens the PDF with the empty user password, or (`clearDocument`) with a key that opens a file
// whose strings and streams are in clear. Raises EStorageError when qpdf cannot open it at all.
TOpening Open(QPDF& pdf, const std::shared_ptr<TQpdfInput>& input, bool clearDocument) {
  pdf.setLogger(SilentLogger());
  pdf.setSuppressWarnings(true);
  pdf.setAttemptRecovery(true);
  pdf.setPasswordIsHexKey(clearDocument);
  try {
    pdf.processInputSource(input, clearDocument ? std::string(kKeyForClearDocument).c_str() : "");
    return TOpening::Opened;
  } catch (const QPDFExc& error) {
    if (error.getErrorCode() == qpdf_e_password) {
      return !clearDocument && OnlyAttachmentsEncrypted(pdf) ? TOpening::OnlyAttachmentsLocked
                                                             : TOpening::NeedsPassword;
    }
    if (!input->OverBudget() && UsesOtherSecurityHandler(pdf)) return TOpening::NeedsPassword;
    RaiseGivenUp(*input, error.getMessageDetail());
  } catch (const EStorageError&) {
    throw;
  } catch (const std::exception& error) {
    RaiseGivenUp(*input, error.what());
  }
}

TPdfReading Read(QPDF& pdf, const TQpdfInput& input) {
  try {
    return {TPdfVerdict::Opened, PropertiesOf(pdf)};
  } catch (const EStorageError&) {
    throw;
  } catch (const std::exception& error) {
    RaiseGivenUp(input, error.what());
  }
}

}  // namespace

TPdfReading ReadPdfWithQpdf(const std::shared_ptr<TPdfBytes>& bytes, const std::string& name) {
  InstallBoundedStreamFilters();
  const TDecodeBudget budget(kMaxDecodedBytesPerFile);
  // One input for both opens, so that its budget is the file's.
  const auto input = std::make_shared<TQpdfInput>(bytes, name);
  QPDF pdf;
  switch (Open(pdf, input, false)) {
    case TOpening::Opened:
      return Read(pdf, *input);
    case TOpening::NeedsPassword:
      return {TPdfVerdict::NeedsPassword, {}};
    case TOpening::OnlyAttachmentsLocked:
      break;
  }
  QPDF clear;
  return Open(clear, input, true) == TOpening::Opened ? Read(clear, *input)
                                                      : TPdfReading{TPdfVerdict::NeedsPassword, {}};
}

}  // namespace quorvane
