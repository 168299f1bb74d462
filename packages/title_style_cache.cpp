/*
 * Keeps results of TitleStyleIds in one process-wide list, guarded by a mutex and keyed by the
 * full text of the styles part.
 */
#include "packages/title_style_cache.h"

#include <list>
#include <mutex>
#include <utility>

#include "packages/heading_part.h"
#include "packages/word_heading.h"

namespace quorvane {
namespace {

struct TCachedStyles {
  std::string xml;
  std::set<std::string> titleIds;
};

std::mutex cacheMutex;
std::list<TCachedStyles> cache;  // the most recently used first

}  // namespace

std::set<std::string> CachedTitleStyleIds(const std::string& stylesXml) {
  {
    const std::lock_guard lock(cacheMutex);
    for (auto entry = cache.begin(); entry != cache.end(); ++entry) {
      if (entry->xml != stylesXml) continue;  // the whole part is compared: no hash can collide
      // Relinks the node without copying it, so the entry found is now the front one.
      cache.splice(cache.begin(), cache, entry);
      return cache.front().titleIds;
    }
  }
  // Parsed outside the lock, so a slow parse holds up no other thread; two that miss together each
  // parse and store equal entries.
  std::set<std::string> titleIds = TitleStyleIds(PartOfBytes(stylesXml));
  if (stylesXml.size() <= kMaxCachedStylesBytes) {
    const std::lock_guard lock(cacheMutex);
    cache.push_front({stylesXml, titleIds});
    if (cache.size() > kCachedStylesParts) cache.pop_back();
  }
  return titleIds;
}

}  // namespace quorvane
