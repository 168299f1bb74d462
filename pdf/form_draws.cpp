#include "pdf/form_draws.h"

#include "pdf/bounded_filters.h"

#include <qpdf/Pl_QPDFTokenizer.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {
namespace {

constexpr std::uint64_t kOverLimit = kMaxFormDraws + 1;
// Forms nest no deeper than this within one another; deeper nesting counts as too many draws.
constexpr std::size_t kMaxFormDepth = 64;
// The most XObject names the count looks up, a name painted by a form once for each time the form
// is drawn; past them the forms count as drawn too often. A form drawn 10,000 times over that paints
// an image 100,000 times would cost 10^9 lookups, minutes from a file of 15 KB.
constexpr std::uint64_t kMaxLookups = 1'000'000;
// The most content qpdf's tokenizer reads for one count, about 0.3 s of its time: to find the forms
// it paints, and to count shown bytes exactly where the scan's bound is too high. It took 7 s over
// 31 MiB.
constexpr std::uint64_t kMaxTokenizedBytes = 2 << 20;

// The content one count has decoded and tokenized, over every stream it read: a chain of forms, each
// read once, may hold far more than any one of them (60 forms of 2 MiB drawing one another took
// 45 s from a file of 200 KB).
struct TReadBytes {
  std::uint64_t decoded = 0;
  std::uint64_t tokenized = 0;
};

// What one content stream (or a page's several) holds: the XObject names it paints with `Do`
// (ISO 32000-1 8.8) in order, when they are asked for and no more than kMaxLookups; its decoded
// bytes; and at most how many bytes its text-showing operators show.
struct TContent {
  bool withNames = false;
  std::vector<std::string> names;
  bool tooManyNames = false;
  std::uint64_t bytes = 0;
  std::uint64_t shownBytes = 0;
  std::uint64_t paints = 0;  // its `Do` operators, as the scan found them
  // The deepest nesting of q and of BMC or BDC, as the scan found them.
  std::uint64_t graphicsDepth = 0;
  std::uint64_t markedDepth = 0;
};

// Reads the names `Do` paints when `withNames`, and the bytes text-showing operators (Tj, TJ, '
// and ", ISO 32000-1 9.4.3) show when `countsShown`, up to one past kMaxPageShownBytes.
class TContentTokens : public QPDFObjectHandle::TokenFilter {
 public:
  TContentTokens(TContent& content, bool withNames, bool countsShown)
      : content_(content), withNames_(withNames), countsShown_(countsShown) {}
  void handleToken(QPDFTokenizer::Token const& token) override {
    switch (token.getType()) {
      case QPDFTokenizer::tt_space:
      case QPDFTokenizer::tt_comment:
        return;
      case QPDFTokenizer::tt_name:
        lastName_ = token.getValue();
        return;
      case QPDFTokenizer::tt_string:  // an operand, or one of a TJ array's
        operandBytes_ += token.getValue().size();
        break;
      case QPDFTokenizer::tt_word:
        Operator(token.getValue());
        operandBytes_ = 0;
        break;
      case QPDFTokenizer::tt_array_open:
      case QPDFTokenizer::tt_array_close:
      case QPDFTokenizer::tt_integer:
      case QPDFTokenizer::tt_real:
        break;
      default:
        operandBytes_ = 0;
        break;
    }
    lastName_.clear();
  }

 private:
  void AddName() {
    if (content_.names.size() < kMaxLookups) {
      content_.names.push_back(lastName_);
    } else {
      content_.tooManyNames = true;
    }
  }
  void Operator(const std::string& word) {
    if (word == "Do" && withNames_ && !lastName_.empty()) AddName();
    if (countsShown_ && (word == "Tj" || word == "TJ" || word == "'" || word == "\"")) {
      content_.shownBytes += operandBytes_;
      if (content_.shownBytes > kMaxPageShownBytes) throw std::length_error("text past the drawing budget");
    }
  }
  TContent& content_;
  bool withNames_;
  bool countsShown_;
  std::string lastName_;
  std::uint64_t operandBytes_ = 0;  // of the strings since the last operator
};

// Counts decoded content as it passes on (to the tokenizer, when there is one), the nesting of its
// graphics states and marked content, and unless the tokenizer counts them, the bytes it holds in
// strings and what may be strings; throws once the
// count's content passes kMaxPageContentBytes decoded or kMaxTokenizedBytes tokenized, which qpdf
// takes as a stream that cannot be decoded. qpdf's tokenizer reads
// about 10 MB a second, a fifth of poppler's pace, so the shown strings are first bounded from
// above by a scan of their delimiters alone: a literal string's bytes counted (an escape as one), a
// hexadecimal string's digits, and a comment's bytes (a comment's end hides what follows on its
// line), the data of an inline image left out up to the first "EI" in it. Data that holds "EI"
// or parentheses makes the bound high; only then does the tokenizer count.
class TCountedContent final : public Pipeline {
 public:
  TCountedContent(Pipeline* following, TContent& content, bool scans, TReadBytes& read)
      : Pipeline("counted content", following), content_(content), scans_(scans), read_(read) {}
  void write(unsigned char const* data, std::size_t length) override {
    if (length > kMaxPageContentBytes - read_.decoded) throw std::length_error("content past the drawing budget");
    read_.decoded += length;
    content_.bytes += length;
    if (getNext(true) != nullptr) {
      if (length > kMaxTokenizedBytes - read_.tokenized) throw std::length_error("content past the tokenizing budget");
      read_.tokenized += length;
    }
    if (scans_) {
      for (std::size_t at = 0; at < length; ++at) Scan(data[at]);
    }
    if (getNext(true) != nullptr) getNext()->write(data, length);
  }
  void finish() override {}  // the tokenizer is finished once, after the last stream

 private:
  bool WordIs(std::string_view word) const {
    return !wordIsName_ && wordLength_ == word.size() && std::equal(word.begin(), word.end(), word_);
  }

  // Counts the word that just ended; true when it is "ID".
  bool WordEnded() {
    if (WordIs("Do")) ++content_.paints;
    if (WordIs("q")) content_.graphicsDepth = std::max(content_.graphicsDepth, ++graphicsDepth_);
    if (WordIs("Q") && graphicsDepth_ > 0) --graphicsDepth_;
    if (WordIs("BMC") || WordIs("BDC")) content_.markedDepth = std::max(content_.markedDepth, ++markedDepth_);
    if (WordIs("EMC") && markedDepth_ > 0) --markedDepth_;
    return WordIs("ID");
  }

  // Follows the operators only as far as to find "ID", "Do" and those that nest; after "ID" an
  // inline image's data runs to the first "EI" (where poppler looks for its end from, after the
  // image); a name /ID is none.
  void ScanContent(unsigned char byte) {
    const bool space = byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' || byte == '\f' || byte == '\0';
    const bool delimiter = byte == '(' || byte == ')' || byte == '<' || byte == '>' || byte == '[' || byte == ']' ||
                           byte == '{' || byte == '}' || byte == '/' || byte == '%';
    if (!space && !delimiter) {
      if (wordLength_ < sizeof word_) word_[wordLength_] = byte;
      if (wordLength_ <= sizeof word_) ++wordLength_;  // one past the kept bytes: a longer word
      return;
    }
    const bool imageData = wordLength_ > 0 && WordEnded();
    wordLength_ = 0;
    wordIsName_ = byte == '/';
    if (imageData) {
      state_ = TState::Image;
      previous_ = byte;
    } else if (byte == '(') {
      state_ = TState::Literal;
      depth_ = 1;
    } else if (byte == '%') {
      state_ = TState::Comment;
    } else if (byte == '<') {
      state_ = TState::AfterAngle;
    }
  }

  void Scan(unsigned char byte) {
    switch (state_) {
      case TState::Content:
        ScanContent(byte);
        return;
      case TState::Image:
        if (previous_ == 'E' && byte == 'I') state_ = TState::Content;
        previous_ = byte;
        return;
      case TState::AfterAngle:  // "<<" opens a dictionary, "<" a hexadecimal string
        state_ = byte == '<' ? TState::Content : TState::Hex;
        if (state_ == TState::Hex) Scan(byte);
        return;
      case TState::Hex:
        if (byte == '>') {
          state_ = TState::Content;
        } else {
          ++content_.shownBytes;
        }
        return;
      case TState::Comment:
        ++content_.shownBytes;
        if (byte == '\r' || byte == '\n') state_ = TState::Content;
        return;
      case TState::Literal:  // its bytes but the closing parenthesis, an escape (ISO 32000-1 7.3.4.2) one
        if (octalDigits_ > 0 && octalDigits_ < 3 && byte >= '0' && byte <= '7') {
          ++octalDigits_;
          return;
        }
        octalDigits_ = 0;
        if (escaped_) {
          escaped_ = false;
          if (byte >= '0' && byte <= '7') octalDigits_ = 1;
          return;
        }
        if (byte == '\\') {
          escaped_ = true;
        } else if (byte == '(') {
          ++depth_;
        } else if (byte == ')' && --depth_ == 0) {
          state_ = TState::Content;
          return;
        }
        ++content_.shownBytes;
        return;
    }
  }

  enum class TState { Content, AfterAngle, Hex, Comment, Literal, Image };
  TContent& content_;
  bool scans_;
  TReadBytes& read_;
  TState state_ = TState::Content;
  std::uint64_t depth_ = 0;
  bool escaped_ = false;
  int octalDigits_ = 0;              // of the escape being read
  unsigned char word_[3] = {};       // the first bytes of the operator or operand being read
  std::size_t wordLength_ = 0;       // up to 4, for a word longer than word_
  std::uint64_t graphicsDepth_ = 0;  // as the content has come so far
  std::uint64_t markedDepth_ = 0;
  bool wordIsName_ = false;  // it follows a slash
  unsigned char previous_ = 0;
};

// The content streams of `owner`: a form's own, or a page's /Contents, one stream or an array.
std::vector<QPDFObjectHandle> ContentStreams(QPDFObjectHandle owner) {
  if (owner.isStream()) return {owner};
  QPDFObjectHandle contents = owner.getKey("/Contents");
  if (contents.isStream()) return {contents};
  std::vector<QPDFObjectHandle> streams;
  if (contents.isArray()) {
    for (QPDFObjectHandle item : contents.aitems()) {
      if (item.isStream()) streams.push_back(item);
    }
  }
  return streams;
}

// Reads `owner`'s content, decoded by the bounded filters, its shown bytes bounded from above or
// (`exactText`) counted; throws when a stream cannot be decoded or is left encoded (poppler may
// decode what qpdf does not), or past kMaxPageContentBytes or (when counted) kMaxPageShownBytes.
TContent ReadContent(QPDFObjectHandle owner, bool withNames, bool exactText, TReadBytes& read) {
  const TLzwDecoding lzw;  // as poppler decodes it
  TContent content;
  content.withNames = withNames;
  TContentTokens tokens(content, withNames, exactText);
  Pl_QPDFTokenizer tokenizer("content tokens", &tokens);
  const bool tokenizes = withNames || exactText;
  TCountedContent counted(tokenizes ? &tokenizer : nullptr, content, !exactText, read);
  const unsigned char separator = '\n';  // as qpdf and poppler join a page's streams
  for (QPDFObjectHandle stream : ContentStreams(owner)) {
    bool decoded = false;
    if (!stream.pipeStreamData(&counted, &decoded, 0, qpdf_dl_specialized, true) ||
        (!decoded && stream.getDict().hasKey("/Filter"))) {
      throw std::runtime_error("a content stream qpdf does not decode");
    }
    counted.write(&separator, 1);
  }
  if (tokenizes) tokenizer.finish();
  return content;
}

// Whether `resources` name a form among their XObjects; adds the entries looked at to `looked`.
bool HasForms(QPDFObjectHandle resources, std::uint64_t& looked) {
  QPDFObjectHandle xobjects = resources.isDictionary() ? resources.getKey("/XObject") : QPDFObjectHandle();
  if (!xobjects.isDictionary()) return false;
  for (auto& [name, xobject] : xobjects.ditems()) {
    ++looked;
    if (IsFormXObject(xobject)) return true;
  }
  return false;
}

// What drawing takes: form draws, decoded content bytes and shown string bytes, each counted up to
// one past its bound, and the deepest nesting of graphics states and marked content.
struct TWork {
  std::uint64_t draws = 0;
  std::uint64_t bytes = 0;
  std::uint64_t shownBytes = 0;
  std::uint64_t graphicsDepth = 0;
  std::uint64_t markedDepth = 0;
};

const TWork kOverWork{kOverLimit, kMaxPageContentBytes + 1, kMaxPageShownBytes + 1, kMaxGraphicsStateDepth + 1,
                      kMaxMarkedContentDepth + 1};

// Adds `more` to `work`, `times` times (each of its counts is at most one past its bound, and
// `times` at most the bytes of content, so the products fit); drawn one after the other, their
// nesting is the deeper one's.
void Add(TWork& work, const TWork& more, std::uint64_t times = 1) {
  work.draws = std::min(kOverWork.draws, work.draws + times * more.draws);
  work.bytes = std::min(kOverWork.bytes, work.bytes + times * more.bytes);
  work.shownBytes = std::min(kOverWork.shownBytes, work.shownBytes + times * more.shownBytes);
  work.graphicsDepth = std::max(work.graphicsDepth, more.graphicsDepth);
  work.markedDepth = std::max(work.markedDepth, more.markedDepth);
}

// A draw of a form whose drawing takes `form`, from `content`: its nesting counts on top of the
// deepest the content reaches (where the form is drawn is not known), and poppler saves the
// graphics state for it.
TWork DrawnFrom(TWork form, const TContent& content) {
  form.graphicsDepth = std::min(kOverWork.graphicsDepth, form.graphicsDepth + content.graphicsDepth + 1);
  form.markedDepth = std::min(kOverWork.markedDepth, form.markedDepth + content.markedDepth);
  return form;
}

class TDrawingCounter {
 public:
  // Counting the draws alone, or (`budgeted`) the content they draw too, its shown bytes bounded
  // from above or (`exactText`) counted.
  explicit TDrawingCounter(bool budgeted, bool exactText = false) : budgeted_(budgeted), exactText_(exactText) {}

  // Whether a form among `resources` draws other forms.
  bool Nests(QPDFObjectHandle resources) {
    for (auto& [name, xobject] : resources.getKey("/XObject").ditems()) {
      ++lookups_;
      if (IsFormXObject(xobject) && FormWork(xobject, resources).draws > 0) return true;
    }
    return false;
  }

  // The drawing of the content of `owner` (a page, or a form being drawn), whose own resources or
  // else `outer` name the XObjects it paints; its forms' too unless `ownContentOnly`.
  TWork Work(QPDFObjectHandle owner, QPDFObjectHandle outer, bool ownContentOnly = false) {
    QPDFObjectHandle resources = QPDFPageObjectHelper(owner).getAttribute("/Resources", false);
    if (!resources.isDictionary()) resources = outer;
    if (lookups_ > kMaxLookups) return kOverWork;
    const bool withForms = !ownContentOnly && HasForms(resources, lookups_);
    if (!withForms && !budgeted_) return {};
    // Content too long for qpdf's tokenizer to find its names in time is taken to paint the most
    // costly of its forms with each `Do`.
    const TContent& scanned = Content(owner, false);
    const bool named = withForms && scanned.bytes <= kMaxTokenizedBytes;
    const TContent& content = named ? Content(owner, true) : scanned;
    if (content.tooManyNames) return kOverWork;
    TWork work;
    Add(work, {0, content.bytes, content.shownBytes, scanned.graphicsDepth, scanned.markedDepth});
    if (!withForms) return work;
    if (!named) {
      Add(work, DrawnFrom(MostCostlyForm(resources), scanned), content.paints);
      return work;
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    for (const std::string& name : content.names) {
      if (++lookups_ > kMaxLookups) return kOverWork;
      QPDFObjectHandle form = xobjects.getKey(name);
      if (!IsFormXObject(form)) continue;
      Add(work, {1, 0, 0});
      Add(work, DrawnFrom(FormWork(form, resources), scanned));
      if (Over(work)) break;
    }
    return work;
  }

  bool Over(const TWork& work) const {
    return work.draws > kMaxFormDraws || (budgeted_ && (work.bytes > kMaxPageContentBytes ||
                                                        work.shownBytes > kMaxPageShownBytes || NestsTooDeeply(work)));
  }

  static bool NestsTooDeeply(const TWork& work) {
    return work.graphicsDepth > kMaxGraphicsStateDepth || work.markedDepth > kMaxMarkedContentDepth;
  }

 private:
  // `owner`'s content, read once for each object however often it is drawn (again only when its
  // names are wanted after all: a form without resources may paint forms of one caller's only).
  const TContent& Content(QPDFObjectHandle owner, bool withNames) {
    const auto [at, isNew] = contents_.try_emplace(owner.getObjGen());
    if (isNew || (withNames && !at->second.withNames)) at->second = ReadContent(owner, withNames, exactText_, read_);
    return at->second;
  }

  // One draw of the form among `resources` that takes the most, each count apart.
  TWork MostCostlyForm(QPDFObjectHandle resources) {
    TWork most;
    for (auto& [name, xobject] : resources.getKey("/XObject").ditems()) {
      if (++lookups_ > kMaxLookups) return kOverWork;
      if (!IsFormXObject(xobject)) continue;
      TWork draw{1, 0, 0};
      Add(draw, FormWork(xobject, resources));
      most = {std::max(most.draws, draw.draws), std::max(most.bytes, draw.bytes),
              std::max(most.shownBytes, draw.shownBytes), std::max(most.graphicsDepth, draw.graphicsDepth),
              std::max(most.markedDepth, draw.markedDepth)};
    }
    return most;
  }

  TWork FormWork(QPDFObjectHandle form, QPDFObjectHandle outer) {
    const QPDFObjGen id = form.getObjGen();
    if (drawing_.count(id)) return {};
    if (drawing_.size() >= kMaxFormDepth) return kOverWork;
    // A form without resources of its own takes its caller's, so its count depends on them.
    const bool ownResources = form.getDict().getKey("/Resources").isDictionary();
    const auto known = ownResources ? counted_.find(id) : counted_.end();
    if (known != counted_.end()) return known->second;
    drawing_.insert(id);
    const TWork work = Work(form, outer);
    drawing_.erase(id);
    if (ownResources) counted_[id] = work;
    return work;
  }

  bool budgeted_;
  bool exactText_;
  std::set<QPDFObjGen> drawing_;  // the forms being drawn, one within the next
  std::map<QPDFObjGen, TWork> counted_;
  std::map<QPDFObjGen, TContent> contents_;
  TReadBytes read_;
  std::uint64_t lookups_ = 0;  // of XObject names, as the count went
};

}  // namespace

bool IsFormXObject(QPDFObjectHandle xobject) {
  return xobject.isStream() && xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form");
}

bool FormDrawsWithinBound(QPDFObjectHandle page) {
  QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
  std::uint64_t looked = 0;
  if (!HasForms(resources, looked)) return true;
  TDrawingCounter counter(false);
  // The page's own content is read only when its forms nest: it may be most of the file.
  return !counter.Nests(resources) || !counter.Over(counter.Work(page, QPDFObjectHandle()));
}

bool DrawingWithinBudget(QPDFObjectHandle page, bool withForms) {
  TDrawingCounter bounding(true);
  const TWork bound = bounding.Work(page, QPDFObjectHandle(), !withForms);
  if (bound.draws > kMaxFormDraws || bound.bytes > kMaxPageContentBytes || TDrawingCounter::NestsTooDeeply(bound)) {
    return false;
  }
  if (bound.shownBytes <= kMaxPageShownBytes) return true;
  if (bound.bytes > kMaxTokenizedBytes) return false;
  TDrawingCounter counting(true, true);
  return !counting.Over(counting.Work(page, QPDFObjectHandle(), !withForms));
}

}  // namespace quorvane
