#pragma once
// The line `props` prints for one path: one JSON object with whether the path names a document, and
// its properties, the reason it does not, or the error that kept it from being read.
#include <string>

#include "platform/folder_listing.h"
#include "platform/heading_options.h"

namespace quorvane::cli {

// Appends the path's line, ending with '\n', to `out`, built in place so that a line costs no
// allocation per property; with `heading`, the heading read with `options`. True when the path
// could not be read (an error line).
bool AppendPropsLine(const TListedPath& listed, bool heading, const THeadingOptions& options, std::string& out);

}  // namespace quorvane::cli
