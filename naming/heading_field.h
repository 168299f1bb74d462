#pragma once
// The heading costs a second read of each document, so it is read only when a name asks for it.
#include <functional>
#include <string>

#include "naming/naming_settings.h"
#include "naming/rename_commands.h"
#include "platform/heading_options.h"

namespace quorvane {

// The label of the field that holds a document's heading.
inline constexpr const char* kHeadingLabel = "Heading";

// Whether the settings' names use the heading.
bool UsesHeading(const TNamingSettings& settings);

// Reads a document's heading; the program passes DocumentHeadingReader, tests pass fakes.
using THeadingReader = std::function<std::string(const std::string& path)>;

// ReadDocumentHeading with `options`, the user's choice of how far a heading read goes.
THeadingReader DocumentHeadingReader(THeadingOptions options);

// The reader that generating names uses: `reader`, and, when the settings' names use the heading,
// for each document that qualifies its heading too (in `info.Heading`; by `heading`, else by
// DocumentHeadingReader with the default options). Otherwise `reader` itself.
TDocumentReader WithHeadingWhenUsed(const TNamingSettings& settings, TDocumentReader reader,
                                    THeadingReader heading = {});

}  // namespace quorvane
