#include "packages/package_heading.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "packages/heading_choice.h"
#include "packages/odf_heading.h"
#include "packages/package_limits.h"
#include "packages/part_relationships.h"
#include "packages/slide_heading.h"
#include "packages/title_style_cache.h"
#include "packages/word_heading.h"
#include "packages/zip_archive.h"
#include "storage/storage_error.h"

namespace quorvane {
namespace {

const std::string kOdfContentPart = "content.xml";
const std::string kOdfStylesPart = "styles.xml";
const std::string kDefaultWordPart = "word/document.xml";
const std::string kDefaultPresentationPart = "ppt/presentation.xml";
const std::string kDefaultStylesTarget = "styles.xml";
// Relationship types, matched by their ends, which the transitional and strict forms share.
constexpr std::string_view kOfficeDocumentSuffix = "/officeDocument";
constexpr std::string_view kStylesSuffix = "/styles";

// An entry of the zip as a part: its first kMaxHeadingPartBytes go to the handler, and an entry that
// cannot be inflated ends where it broke, as broken XML would.
TPartFeed PartOfZip(TZipArchive& zip, const std::string& name) {
  return [&zip, name](TXmlTreeHandler& handler) {
    TXmlParser parser(handler);
    handler.Attach(parser);
    try {
      zip.ReadPieces(name, kMaxHeadingPartBytes,
                     [&parser](std::span<const char> piece, bool last) { return parser.Feed(piece, last); });
    } catch (const EStorageError&) {
    }
  };
}

// The first kMaxHeadingPartBytes of an entry; nullopt when there is none or it cannot be inflated.
std::optional<std::string> EntryStart(TZipArchive& zip, const std::string& name) {
  std::string content;
  try {
    const bool found = zip.ReadPieces(name, kMaxHeadingPartBytes, [&content](std::span<const char> piece, bool) {
      content.append(piece.data(), piece.size());
      return true;
    });
    if (!found) return std::nullopt;
  } catch (const EStorageError&) {
    return std::nullopt;
  }
  return content;
}

// The relationships of a part; nullopt when it has no relationships part.
std::optional<std::vector<TRelationship>> RelationshipsOf(TZipArchive& zip, const std::string& part) {
  const auto xml = EntryStart(zip, RelationshipsPartName(part));
  if (!xml) return std::nullopt;
  return ReadRelationships(*xml, part);
}

const TRelationship* FirstOfType(const std::vector<TRelationship>& relationships, std::string_view suffix) {
  for (const TRelationship& relationship : relationships) {
    if (relationship.type.ends_with(suffix)) return &relationship;
  }
  return nullptr;
}

std::string MainPartName(TZipArchive& zip) {
  if (const auto relationships = RelationshipsOf(zip, "")) {
    if (const TRelationship* main = FirstOfType(*relationships, kOfficeDocumentSuffix)) return main->target;
  }
  return zip.Has(kDefaultWordPart) ? kDefaultWordPart : kDefaultPresentationPart;
}

std::string OoxmlHeading(TZipArchive& zip) {
  const std::string main = MainPartName(zip);
  const auto relationships = RelationshipsOf(zip, main);
  // Without a relationships part, the styles sit beside the document as Word writes them.
  std::optional<std::string> styles;
  if (!relationships) {
    styles = ResolvePartTarget(main, kDefaultStylesTarget);
  } else if (const TRelationship* named = FirstOfType(*relationships, kStylesSuffix)) {
    styles = named->target;
  }
  const std::optional<std::string> stylesXml = styles ? EntryStart(zip, *styles) : std::nullopt;
  const std::set<std::string> titleStyles = stylesXml ? CachedTitleStyleIds(*stylesXml) : std::set<std::string>{};
  if (const auto heading = WordDocumentHeading(PartOfZip(zip, main), titleStyles)) return *heading;
  const auto slideId = FirstSlideRelationshipId(PartOfZip(zip, main));
  if (!slideId || slideId->empty() || !relationships) return "";
  for (const TRelationship& relationship : *relationships) {
    if (relationship.id == *slideId) return SlideHeading(PartOfZip(zip, relationship.target));
  }
  return "";
}

}  // namespace

std::string ReadZipPackageHeading(std::shared_ptr<ByteSource> source) {
  TZipArchive zip(std::move(source));
  if (zip.Has(kOdfContentPart)) {
    const TPartFeed parts[] = {PartOfZip(zip, kOdfStylesPart), PartOfZip(zip, kOdfContentPart)};
    return OdfHeading(parts);
  }
  return OoxmlHeading(zip);
}

std::string ReadFlatOdfHeading(ByteSource& source) {
  const TPartFeed file = [&source](TXmlTreeHandler& handler) {
    TXmlParser parser(handler);
    handler.Attach(parser);
    std::vector<std::uint8_t> piece(kXmlPieceBytes);
    std::uint64_t position = 0;
    while (position < kMaxHeadingPartBytes) {
      const std::size_t wanted = std::min<std::uint64_t>(piece.size(), kMaxHeadingPartBytes - position);
      const std::size_t count = source.ReadAt(position, std::span(piece).first(wanted));
      position += count;
      const bool last = position >= source.Size();
      if (!parser.Feed({reinterpret_cast<const char*>(piece.data()), count}, last) || last || count == 0) break;
    }
  };
  return OdfHeading(std::span(&file, 1));
}

}  // namespace quorvane
