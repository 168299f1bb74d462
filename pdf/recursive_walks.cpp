#include "pdf/recursive_walks.h"

#include <algorithm>
#include <set>
#include <utility>

namespace quorvane {
namespace {

// The values qpdf's walks go on to from `value`: an array's items, a dictionary's values, a
// stream's dictionary.
std::vector<QPDFObjectHandle> Inside(QPDFObjectHandle value) {
  std::vector<QPDFObjectHandle> inside;
  if (value.isArray()) {
    for (QPDFObjectHandle item : value.aitems()) inside.push_back(item);
  } else if (value.isDictionary()) {
    for (auto& [key, item] : value.ditems()) inside.push_back(item);
  } else if (value.isStream()) {
    inside.push_back(value.getDict());
  }
  return inside;
}

// The levels of `object` itself: one for it and one for each level of the arrays and dictionaries
// written inside it, down to their plain values. The objects it refers to are added to `referred`;
// their levels are their own.
std::size_t OwnLevels(QPDFObjectHandle object, std::vector<QPDFObjectHandle>& referred) {
  std::size_t deepest = 1;
  std::vector<std::pair<QPDFObjectHandle, std::size_t>> open;
  for (QPDFObjectHandle value : Inside(object)) open.emplace_back(value, 2);
  while (!open.empty()) {
    auto [value, level] = std::move(open.back());
    open.pop_back();
    if (value.isIndirect()) {
      referred.push_back(value);
      continue;
    }
    deepest = std::max(deepest, level);
    for (QPDFObjectHandle inner : Inside(value)) open.emplace_back(inner, level + 1);
  }
  return deepest;
}

// The longest path of nodes down the page tree from `node`, through the kids that have kids of
// their own, as qpdf follows them; each node is gone into once, as qpdf does (it gives up on a node
// met twice). Stops once the path is longer than kMaxPageTreeDepth.
bool SubtreeWithinDepth(QPDFObjectHandle node, std::set<QPDFObjGen>& entered) {
  std::vector<std::pair<std::vector<QPDFObjectHandle>, std::size_t>> path;  // kids, and the next one
  const auto enter = [&](QPDFObjectHandle pages) {
    if (!pages.isDictionary() || !pages.hasKey("/Kids") || !entered.insert(pages.getObjGen()).second) return;
    QPDFObjectHandle kids = pages.getKey("/Kids");
    path.emplace_back(kids.isArray() ? kids.getArrayAsVector() : std::vector<QPDFObjectHandle>(), 0);
  };
  enter(node);
  while (!path.empty()) {
    if (path.size() > kMaxPageTreeDepth) return false;
    auto& [kids, next] = path.back();
    if (next == kids.size()) {
      path.pop_back();
    } else {
      const QPDFObjectHandle kid = kids[next++];
      enter(kid);  // may move `path`, and `kids` with it
    }
  }
  return true;
}

}  // namespace

bool PageTreeWithinDepth(QPDF& pdf) {
  QPDFObjectHandle pages = pdf.getRoot().getKey("/Pages");
  std::set<QPDFObjGen> entered;
  if (!SubtreeWithinDepth(pages, entered)) return false;
  // A catalog that names a node below the root: qpdf climbs /Parent to the top and starts there.
  std::set<QPDFObjGen> climbed;
  while (pages.isDictionary() && pages.hasKey("/Parent") && climbed.insert(pages.getObjGen()).second) {
    pages = pages.getKey("/Parent");
  }
  entered.clear();
  return SubtreeWithinDepth(pages, entered);
}

bool CopyWithinLevels(const std::vector<QPDFObjectHandle>& tops) {
  std::set<QPDFObjGen> taken;
  std::vector<QPDFObjectHandle> referred;
  std::size_t levels = 0;
  for (const QPDFObjectHandle& top : tops) {
    if (top.isIndirect()) taken.insert(top.getObjGen());
    levels += OwnLevels(top, referred);
  }
  while (!referred.empty() && levels <= kMaxCopyLevels) {
    QPDFObjectHandle object = std::move(referred.back());
    referred.pop_back();
    if (object.isPagesObject() || object.isPageObject() || !taken.insert(object.getObjGen()).second) continue;
    levels += OwnLevels(object, referred);
  }
  return levels <= kMaxCopyLevels;
}

}  // namespace quorvane
