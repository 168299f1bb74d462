#include "pdf/bounded_filters.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_RunLength.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFStreamFilter.hh>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "pdf/pdf_limits.h"

namespace quorvane {
namespace {

// What the running file may still decode; nullptr outside a TDecodeBudget.
thread_local std::size_t* remainingBudget = nullptr;

// Passes bytes on while both the stream's bound and the file's budget allow; then throws, which
// qpdf takes as a stream that cannot be decoded.
class TBoundedOutput final : public Pipeline {
 public:
  explicit TBoundedOutput(Pipeline* following) : Pipeline("bounded output", following) {}
  void write(unsigned char const* data, std::size_t length) override {
    if (length > kMaxDecodedStreamBytes - written_ || (remainingBudget != nullptr && length > *remainingBudget)) {
      throw std::length_error("a stream decodes to more than may be read");
    }
    written_ += length;
    if (remainingBudget != nullptr) *remainingBudget -= length;
    getNext()->write(data, length);
  }
  void finish() override { getNext()->finish(); }

 private:
  std::size_t written_ = 0;
};

// The integer value of a key in the decode parameters, `fallback` when it has none.
long long ParameterOf(QPDFObjectHandle parameters, const char* key, long long fallback) {
  if (!parameters.isDictionary()) return fallback;
  QPDFObjectHandle value = parameters.getKey(key);
  return value.isInteger() ? value.getIntValue() : fallback;
}

// ISO 32000-1 7.4.4.4 and the PNG specification: each row starts with its filter type, and the
// bytes are differences from the byte to the left (a pixel back), above, both, or the Paeth guess.
class TPngPredictor final : public Pipeline {
 public:
  TPngPredictor(Pipeline* following, std::size_t rowBytes, std::size_t pixelBytes)
      : Pipeline("PNG predictor", following), pixelBytes_(pixelBytes), row_(rowBytes + 1), previous_(rowBytes + 1) {}
  void write(unsigned char const* data, std::size_t length) override {
    while (length > 0) {
      const std::size_t taken = std::min(length, row_.size() - filled_);
      std::copy(data, data + taken, row_.begin() + static_cast<std::ptrdiff_t>(filled_));
      filled_ += taken;
      data += taken;
      length -= taken;
      if (filled_ == row_.size()) DecodeRow();
    }
  }
  void finish() override {
    if (filled_ > 0) {  // a last row cut short counts with zeros, as qpdf's own filter does
      std::fill(row_.begin() + static_cast<std::ptrdiff_t>(filled_), row_.end(), 0);
      DecodeRow();
    }
    getNext()->finish();
  }

 private:
  void DecodeRow() {
    const unsigned char type = row_[0];
    for (std::size_t i = 1; i < row_.size(); ++i) {
      const int left = i > pixelBytes_ ? row_[i - pixelBytes_] : 0;
      const int up = previous_[i];
      const int upLeft = i > pixelBytes_ ? previous_[i - pixelBytes_] : 0;
      int predicted = 0;
      switch (type) {
        case 1:
          predicted = left;
          break;
        case 2:
          predicted = up;
          break;
        case 3:
          predicted = (left + up) / 2;
          break;
        case 4: {
          const int guess = left + up - upLeft;
          const int toLeft = std::abs(guess - left), toUp = std::abs(guess - up), toUpLeft = std::abs(guess - upLeft);
          predicted = toLeft <= toUp && toLeft <= toUpLeft ? left : (toUp <= toUpLeft ? up : upLeft);
          break;
        }
        default:  // 0, and unknown types, as qpdf's own filter: the bytes as they are
          break;
      }
      row_[i] = static_cast<unsigned char>(row_[i] + predicted);
    }
    getNext()->write(row_.data() + 1, row_.size() - 1);
    std::swap(row_, previous_);
    filled_ = 0;
  }

  std::size_t pixelBytes_;
  std::vector<unsigned char> row_;
  std::vector<unsigned char> previous_;
  std::size_t filled_ = 0;
};

// ISO 32000-1 7.4.4.4: TIFF predictor 2 for 8-bit components: each byte a difference from the
// same component of the pixel to its left.
class TTiffPredictor final : public Pipeline {
 public:
  TTiffPredictor(Pipeline* following, std::size_t rowBytes, std::size_t pixelBytes)
      : Pipeline("TIFF predictor", following), pixelBytes_(pixelBytes), row_(rowBytes) {}
  void write(unsigned char const* data, std::size_t length) override {
    for (std::size_t i = 0; i < length; ++i) {
      row_[filled_] = static_cast<unsigned char>(data[i] + (filled_ >= pixelBytes_ ? row_[filled_ - pixelBytes_] : 0));
      if (++filled_ == row_.size()) {
        getNext()->write(row_.data(), row_.size());
        filled_ = 0;
      }
    }
  }
  void finish() override {
    if (filled_ > 0) getNext()->write(row_.data(), filled_);
    getNext()->finish();
  }

 private:
  std::size_t pixelBytes_;
  std::vector<unsigned char> row_;
  std::size_t filled_ = 0;
};

// /FlateDecode with its predictors (ISO 32000-1 7.4.4), its output bounded.
class TBoundedFlate final : public QPDFStreamFilter {
 public:
  bool setDecodeParms(QPDFObjectHandle parameters) override {
    predictor_ = ParameterOf(parameters, "/Predictor", 1);
    const long long colors = ParameterOf(parameters, "/Colors", 1);
    const long long bits = ParameterOf(parameters, "/BitsPerComponent", 8);
    const long long columns = ParameterOf(parameters, "/Columns", 1);
    if (predictor_ == 1) return true;
    const bool tiff = predictor_ == 2;
    const bool png = predictor_ >= 10 && predictor_ <= 15;
    if ((!tiff && !png) || colors < 1 || colors > kMaxPredictorColors || columns < 1 ||
        columns > kMaxPredictorColumns || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) ||
        (tiff && bits != 8)) {
      return false;  // qpdf then leaves the stream undecoded
    }
    rowBytes_ = static_cast<std::size_t>((colors * bits * columns + 7) / 8);
    pixelBytes_ = static_cast<std::size_t>(std::max<long long>(1, colors * bits / 8));
    return true;
  }
  Pipeline* getDecodePipeline(Pipeline* following) override {
    Pipeline* output = following;
    if (predictor_ == 2) {
      predictorStage_ = std::make_unique<TTiffPredictor>(output, rowBytes_, pixelBytes_);
      output = predictorStage_.get();
    } else if (predictor_ != 1) {
      predictorStage_ = std::make_unique<TPngPredictor>(output, rowBytes_, pixelBytes_);
      output = predictorStage_.get();
    }
    bound_ = std::make_unique<TBoundedOutput>(output);
    inflate_ = std::make_unique<Pl_Flate>("bounded inflate", bound_.get(), Pl_Flate::a_inflate);
    return inflate_.get();
  }

 private:
  long long predictor_ = 1;
  std::size_t rowBytes_ = 0;
  std::size_t pixelBytes_ = 1;
  std::unique_ptr<Pipeline> predictorStage_;
  std::unique_ptr<Pipeline> bound_;
  std::unique_ptr<Pipeline> inflate_;
};

// /RunLengthDecode (ISO 32000-1 7.4.5), its output bounded.
class TBoundedRunLength final : public QPDFStreamFilter {
 public:
  Pipeline* getDecodePipeline(Pipeline* following) override {
    bound_ = std::make_unique<TBoundedOutput>(following);
    decode_ = std::make_unique<Pl_RunLength>("bounded run length", bound_.get(), Pl_RunLength::a_decode);
    return decode_.get();
  }
  bool isSpecializedCompression() override { return true; }

 private:
  std::unique_ptr<Pipeline> bound_;
  std::unique_ptr<Pipeline> decode_;
};

// /LZWDecode (ISO 32000-1 7.4.4.2): codes of 9 to 12 bits, 256 clears the table and 257 ends the
// data; with /EarlyChange 1 (the default) the codes widen one code early.
class TLzwDecoder final : public Pipeline {
 public:
  TLzwDecoder(Pipeline* following, bool earlyChange)
      : Pipeline("LZW decoder", following), earlyChange_(earlyChange ? 1 : 0) {
    Clear();
  }
  void write(unsigned char const* data, std::size_t length) override {
    for (std::size_t i = 0; i < length && !ended_; ++i) {
      bits_ = (bits_ << 8 | data[i]) & 0xFFFFFF;
      bitCount_ += 8;
      while (bitCount_ >= width_ && !ended_) {
        bitCount_ -= width_;
        Decode((bits_ >> bitCount_) & ((1U << width_) - 1));
      }
    }
  }
  void finish() override { getNext()->finish(); }

 private:
  static constexpr unsigned kClear = 256, kEnd = 257, kFirstEntry = 258, kMaxEntries = 4096, kMaxWidth = 12;

  void Clear() {
    prefix_.assign(kFirstEntry, 0);
    last_.resize(kFirstEntry);
    length_.assign(kFirstEntry, 1);
    for (unsigned code = 0; code < 256; ++code) last_[code] = static_cast<unsigned char>(code);
    width_ = 9;
    previous_ = -1;
  }

  // Writes entry `code`, its bytes found from its last one back.
  void Emit(unsigned code) {
    output_.resize(length_[code]);
    for (std::size_t at = output_.size(); at-- > 0; code = prefix_[code]) output_[at] = last_[code];
    getNext()->write(output_.data(), output_.size());
  }

  unsigned char FirstByte(unsigned code) const {
    while (length_[code] > 1) code = prefix_[code];
    return last_[code];
  }

  void Decode(unsigned code) {
    if (code == kClear) return Clear();
    if (code == kEnd) {
      ended_ = true;
      return;
    }
    const std::size_t entries = prefix_.size();
    if (code > entries || (code == entries && previous_ < 0)) throw std::runtime_error("an LZW code past the table");
    if (previous_ >= 0 && entries < kMaxEntries) {
      const auto previous = static_cast<unsigned>(previous_);
      prefix_.push_back(previous);
      last_.push_back(FirstByte(code == entries ? previous : code));
      length_.push_back(length_[previous] + 1);
      if (prefix_.size() + earlyChange_ >= (1U << width_) && width_ < kMaxWidth) ++width_;
    }
    Emit(code);
    previous_ = static_cast<int>(code);
  }

  unsigned earlyChange_;
  std::vector<unsigned> prefix_;
  std::vector<unsigned char> last_;
  std::vector<std::size_t> length_;
  std::vector<unsigned char> output_;
  unsigned width_ = 9;
  int previous_ = -1;
  std::uint32_t bits_ = 0;
  unsigned bitCount_ = 0;
  bool ended_ = false;
};

// Whether this thread decodes LZW streams (within a TLzwDecoding).
thread_local bool lzwDecoding = false;

// /LZWDecode, decoded within the bound inside a TLzwDecoding only, else left undecoded.
class TScopedLzw final : public QPDFStreamFilter {
 public:
  bool setDecodeParms(QPDFObjectHandle parameters) override {
    if (!lzwDecoding || ParameterOf(parameters, "/Predictor", 1) != 1) return false;
    earlyChange_ = ParameterOf(parameters, "/EarlyChange", 1) != 0;
    return true;
  }
  Pipeline* getDecodePipeline(Pipeline* following) override {
    bound_ = std::make_unique<TBoundedOutput>(following);
    decode_ = std::make_unique<TLzwDecoder>(bound_.get(), earlyChange_);
    return decode_.get();
  }

 private:
  bool earlyChange_ = true;
  std::unique_ptr<Pipeline> bound_;
  std::unique_ptr<Pipeline> decode_;
};

}  // namespace

void InstallBoundedStreamFilters() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    QPDF::registerStreamFilter("/FlateDecode", [] { return std::make_shared<TBoundedFlate>(); });
    QPDF::registerStreamFilter("/RunLengthDecode", [] { return std::make_shared<TBoundedRunLength>(); });
    QPDF::registerStreamFilter("/LZWDecode", [] { return std::make_shared<TScopedLzw>(); });
  });
}

TDecodeBudget::TDecodeBudget(std::size_t bytes) {
  static thread_local std::size_t budget = 0;
  budget = bytes;
  remainingBudget = &budget;
}

TDecodeBudget::~TDecodeBudget() { remainingBudget = nullptr; }

TLzwDecoding::TLzwDecoding() { lzwDecoding = true; }

TLzwDecoding::~TLzwDecoding() { lzwDecoding = false; }

}  // namespace quorvane
