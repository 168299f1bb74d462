/*
 * Hands addresses to one replaceable opener, which is the desktop's until another is installed.
 */
#include "controls/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "controls/replaceable_function.h"

namespace quorvane {
namespace {

void OpenWithDesktop(const QUrl& url) { QDesktopServices::openUrl(url); }

TReplaceableFunction<void(const QUrl&)>& CurrentOpener() {
  // Built on first use, so it is ready for whichever call comes first.
  static TReplaceableFunction<void(const QUrl&)> opener(OpenWithDesktop);
  return opener;
}

}  // namespace

TUrlOpener SetUrlOpener(TUrlOpener opener) { return CurrentOpener().Replace(std::move(opener)); }

void OpenUrl(const QUrl& url) { CurrentOpener()(url); }

}  // namespace quorvane
