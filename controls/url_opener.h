#pragma once
// Opening a web address in the desktop's browser through one replaceable function, so that tests
// can see the address without starting a browser.
#include <functional>

class QUrl;

namespace quorvane {

using TUrlOpener = std::function<void(const QUrl&)>;

// Installs the opener and returns the one it replaces; an empty opener brings back the desktop's.
TUrlOpener SetUrlOpener(TUrlOpener opener);

// Asks the desktop to open the address; whether it could is not reported.
void OpenUrl(const QUrl& url);

}  // namespace quorvane
