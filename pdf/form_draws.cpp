#include "pdf/form_draws.h"

#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <map>
#include <set>
#include <string>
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

// The XObject names a content stream paints with `Do` (ISO 32000-1 8.8), in order.
class TPaintedNames : public QPDFObjectHandle::TokenFilter {
 public:
  void handleToken(QPDFTokenizer::Token const& token) override {
    switch (token.getType()) {
      case QPDFTokenizer::tt_space:
      case QPDFTokenizer::tt_comment:
        return;
      case QPDFTokenizer::tt_name:
        lastName_ = token.getValue();
        return;
      case QPDFTokenizer::tt_word:
        if (token.getValue() == "Do" && !lastName_.empty()) names.push_back(lastName_);
        break;
      default:
        break;
    }
    lastName_.clear();
  }
  std::vector<std::string> names;

 private:
  std::string lastName_;
};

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

class TFormDrawCounter {
 public:
  // Whether a form among `resources` draws other forms.
  bool Nests(QPDFObjectHandle resources) {
    for (auto& [name, xobject] : resources.getKey("/XObject").ditems()) {
      ++lookups_;
      if (IsFormXObject(xobject) && FormDraws(xobject, resources) > 0) return true;
    }
    return false;
  }

  // The draws made by the content of `owner` (a page, or a form being drawn), whose own resources
  // or else `outer` name the XObjects it paints.
  std::uint64_t Draws(QPDFObjectHandle owner, QPDFObjectHandle outer) {
    QPDFObjectHandle resources = QPDFPageObjectHelper(owner).getAttribute("/Resources", false);
    if (!resources.isDictionary()) resources = outer;
    if (lookups_ > kMaxLookups) return kOverLimit;
    if (!HasForms(resources, lookups_)) return 0;
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    std::uint64_t draws = 0;
    for (const std::string& name : PaintedNames(owner)) {
      if (++lookups_ > kMaxLookups) return kOverLimit;
      QPDFObjectHandle form = xobjects.getKey(name);
      if (!IsFormXObject(form)) continue;
      draws = std::min(kOverLimit, draws + 1 + FormDraws(form, resources));
      if (draws == kOverLimit) break;
    }
    return draws;
  }

 private:
  // The names `owner`'s content paints, read once for each object however often it is drawn.
  const std::vector<std::string>& PaintedNames(QPDFObjectHandle owner) {
    const auto [at, isNew] = painted_.try_emplace(owner.getObjGen());
    if (isNew) {
      TPaintedNames painted;
      QPDFPageObjectHelper(owner).filterContents(&painted);
      at->second = std::move(painted.names);
    }
    return at->second;
  }

  std::uint64_t FormDraws(QPDFObjectHandle form, QPDFObjectHandle outer) {
    const QPDFObjGen id = form.getObjGen();
    if (drawing_.count(id)) return 0;
    if (drawing_.size() >= kMaxFormDepth) return kOverLimit;
    // A form without resources of its own takes its caller's, so its count depends on them.
    const bool ownResources = form.getDict().getKey("/Resources").isDictionary();
    const auto known = ownResources ? counted_.find(id) : counted_.end();
    if (known != counted_.end()) return known->second;
    drawing_.insert(id);
    const std::uint64_t draws = Draws(form, outer);
    drawing_.erase(id);
    if (ownResources) counted_[id] = draws;
    return draws;
  }

  std::set<QPDFObjGen> drawing_;  // the forms being drawn, one within the next
  std::map<QPDFObjGen, std::uint64_t> counted_;
  std::map<QPDFObjGen, std::vector<std::string>> painted_;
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
  TFormDrawCounter counter;
  // The page's own content is read only when its forms nest: it may be most of the file.
  return !counter.Nests(resources) || counter.Draws(page, QPDFObjectHandle()) <= kMaxFormDraws;
}

}  // namespace quorvane
