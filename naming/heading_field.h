#pragma once
// The heading costs a second read of each document, so it is read only when a name asks for it.
#include <functional>
#include <string>

#include "naming/naming_settings.h"
#include "naming/rename_commands.h"

namespace quorvane {

// The label of the field that holds a document's heading.
inline constexpr const char* kHeadingLabel = "Heading";

// Whether the settings' names use the heading.
bool UsesHeading(const TNamingSettings& settings);

// Reads a document's heading; the program passes ReadDocumentHeading, tests pass fakes.
using THeadingReader = std::function<std::string(const std::string& path)>;

// The reader that generating names uses: `reader`, and, when the settings' names use the heading,
// for each document that qualifies its heading too (in `info.Heading`). Otherwise `reader` itself.
TDocumentReader WithHeadingWhenUsed(const TNamingSettings& settings, TDocumentReader reader,
                                    THeadingReader heading = {});

}  // namespace quorvane
