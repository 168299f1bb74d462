#include "naming/heading_field.h"

#include <algorithm>
#include <utility>

#include "summary/document_heading.h"

namespace quorvane {

bool UsesHeading(const TNamingSettings& settings) {
  return std::find(settings.Labels.begin(), settings.Labels.end(), kHeadingLabel) != settings.Labels.end();
}

THeadingReader DocumentHeadingReader(THeadingOptions options) {
  return [options](const std::string& path) { return ReadDocumentHeading(path, options); };
}

TDocumentReader WithHeadingWhenUsed(const TNamingSettings& settings, TDocumentReader reader, THeadingReader heading) {
  if (!UsesHeading(settings)) return reader;
  if (!heading) heading = DocumentHeadingReader({});
  return
      [reader = std::move(reader), heading = std::move(heading)](const std::string& path, TSummaryInformation& info) {
        const TDocumentVerdict verdict = reader(path, info);
        if (verdict == TDocumentVerdict::Qualifies) info.Heading = heading(path);
        return verdict;
      };
}

}  // namespace quorvane
