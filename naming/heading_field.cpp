/*
 * Wraps a document reader so that it also fills in the heading when some item of the settings
 * names that field, alone or among its alternatives.
 */
#include "naming/heading_field.h"

#include <algorithm>
#include <utility>

#include "naming/name_sources.h"
#include "summary/document_heading.h"

namespace quorvane {

bool UsesHeading(const TNamingSettings& settings) {
  return std::any_of(settings.Labels.begin(), settings.Labels.end(), [](const std::string& item) {
    const std::vector<std::string> labels = ItemLabels(item);
    return std::find(labels.begin(), labels.end(), kHeadingLabel) != labels.end();
  });
}

THeadingReader DocumentHeadingReader(THeadingOptions options) {
  return [options](const std::string& path) { return ReadDocumentHeading(path, options); };
}

TDocumentReader WithHeadingWhenUsed(const TNamingSettings& settings, TDocumentReader reader, THeadingReader heading) {
  if (!UsesHeading(settings)) return reader;
  // Calling an empty std::function throws, so the default must be in place before the lambda
  // captures it.
  if (!heading) heading = DocumentHeadingReader({});
  return
      [reader = std::move(reader), heading = std::move(heading)](const std::string& path, TSummaryInformation& info) {
        const TDocumentVerdict verdict = reader(path, info);
        // The verdict has to come first; with any other verdict info.Heading stays as the inner
        // reader left it.
        if (verdict == TDocumentVerdict::Qualifies) info.Heading = heading(path);
        return verdict;
      };
}

}  // namespace quorvane
