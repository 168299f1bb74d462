/*
 * Picks a reader for a document by its content and returns the heading that reader finds. A zip
 * with content.xml goes to the OpenDocument reader; any other zip is taken as OOXML, where
 * relationships lead from the package to the main part and on to its styles, sheet or slide. The
 * main part is offered to the Word, workbook and slide readers in turn, fed anew for each. Parts
 * travel as TPartFeed callbacks that refer to the archive or source, so they must run while it is
 * alive.
 */
#include "packages/package_heading.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "packages/heading_choice.h"
#include "packages/odf_heading.h"
#include "packages/office_xml_heading.h"
#include "packages/package_limits.h"
#include "packages/part_relationships.h"
#include "packages/slide_heading.h"
#include "packages/source_feed.h"
#include "packages/title_style_cache.h"
#include "packages/word_heading.h"
#include "packages/workbook_heading.h"
#include "packages/zip_archive.h"
#include "storage/storage_error.h"

namespace quorvane {
namespace {

const std::string kOdfContentPart = "content.xml";
const std::string kOdfStylesPart = "styles.xml";
const std::string kDefaultWordPart = "word/document.xml";
const std::string kDefaultPresentationPart = "ppt/presentation.xml";
const std::string kDefaultWorkbookPart = "xl/workbook.xml";
// A relative target rather than an entry name: it is resolved against the main part's folder,
// unlike kOdfStylesPart with the same text.
const std::string kDefaultStylesTarget = "styles.xml";
// Relationship types, matched by their ends, which the transitional and strict forms share.
constexpr std::string_view kOfficeDocumentSuffix = "/officeDocument";
constexpr std::string_view kStylesSuffix = "/styles";
constexpr std::string_view kSharedStringsSuffix = "/sharedStrings";

// An entry of the zip as a part: its first kMaxHeadingPartBytes go to the handler, and an entry that
// cannot be inflated ends where it broke, as broken XML would.
TPartFeed PartOfZip(TZipArchive& zip, const std::string& name) {
  // The name is copied but the archive is held by reference. Each run makes its own parser, so no
  // parser state carries over from an earlier run.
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

// A file as a part: its first kMaxHeadingPartBytes go to the handler.
TPartFeed PartOfSource(ByteSource& source) {
  // There is no catch here, unlike in PartOfZip: the source's EStorageError passes through to the
  // caller.
  return [&source](TXmlTreeHandler& handler) {
    TXmlParser parser(handler);
    handler.Attach(parser);
    FeedSourceStart(source, kMaxHeadingPartBytes,
                    [&parser](std::span<const char> piece, bool last) { return parser.Feed(piece, last); });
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
    // Bytes gathered before the failure are dropped, so a broken relationships or styles part
    // counts as an absent one.
    return std::nullopt;
  }
  return content;
}

// The relationships of a part; nullopt when it has no relationships part.
std::optional<std::vector<TRelationship>> RelationshipsOf(TZipArchive& zip, const std::string& part) {
  const auto xml = EntryStart(zip, RelationshipsPartName(part));
  // A part that is present but lists nothing gives an empty vector instead; OoxmlHeading falls
  // back to the default styles only on nullopt.
  if (!xml) return std::nullopt;
  return ReadRelationships(*xml, part);
}

// The result points into the vector passed in, so it is valid only while that vector lives
// unchanged.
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
  if (zip.Has(kDefaultWordPart)) return kDefaultWordPart;
  // The presentation name is the last resort and is returned without a check, so the entry may not
  // exist.
  return zip.Has(kDefaultWorkbookPart) ? kDefaultWorkbookPart : kDefaultPresentationPart;
}

// The heading of a workbook main part; nullopt when the part is no x:workbook.
std::optional<std::string> WorkbookHeading(TZipArchive& zip, const std::string& main,
                                           const std::optional<std::vector<TRelationship>>& relationships) {
  bool isWorkbook = false;
  const std::optional<TWorkbookSheet> sheet = FirstVisibleSheet(PartOfZip(zip, main), isWorkbook);
  // isWorkbook tells two empty results apart: nullopt lets OoxmlHeading go on to slides, while a
  // workbook with no visible sheet answers "" and ends the search.
  if (!isWorkbook) return std::nullopt;
  if (!sheet) return "";
  std::optional<TPartFeed> sheetPart;
  std::optional<TPartFeed> sharedStrings;
  if (relationships) {
    for (const TRelationship& relationship : *relationships) {
      if (relationship.id == sheet->relationshipId) sheetPart = PartOfZip(zip, relationship.target);
    }
    if (const TRelationship* strings = FirstOfType(*relationships, kSharedStringsSuffix))
      sharedStrings = PartOfZip(zip, strings->target);
  }
  return WorksheetHeading(sheetPart ? &*sheetPart : nullptr, sharedStrings ? &*sharedStrings : nullptr, sheet->name);
}

std::string OoxmlHeading(TZipArchive& zip) {
  const std::string main = MainPartName(zip);
  const auto relationships = RelationshipsOf(zip, main);
  // Without a relationships part, the styles sit beside the document as Word writes them.
  std::optional<std::string> styles;
  if (!relationships) {
    // For word/document.xml this gives word/styles.xml. When relationships exist but name no
    // styles, `styles` stays empty and no default is tried.
    styles = ResolvePartTarget(main, kDefaultStylesTarget);
  } else if (const TRelationship* named = FirstOfType(*relationships, kStylesSuffix)) {
    styles = named->target;
  }
  const std::optional<std::string> stylesXml = styles ? EntryStart(zip, *styles) : std::nullopt;
  const std::set<std::string> titleStyles = stylesXml ? CachedTitleStyleIds(*stylesXml) : std::set<std::string>{};
  // An optional holding "" still counts as an answer, here and for workbooks; only nullopt moves
  // on to the next reader.
  if (const auto heading = WordDocumentHeading(PartOfZip(zip, main), titleStyles)) return *heading;
  if (const auto heading = WorkbookHeading(zip, main, relationships)) return *heading;
  const auto slideId = FirstSlideRelationshipId(PartOfZip(zip, main));
  // The slide is known only by its relationship id, so without relationships there is no part name
  // to read.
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
  const TPartFeed file = PartOfSource(source);
  return OdfHeading(std::span(&file, 1));
}

std::string ReadXmlDocumentHeading(ByteSource& source) {
  // The source is read once to find the kind and again by the chosen reader.
  const TOfficeXmlKind kind = OfficeXmlKindOf(source);
  return kind == TOfficeXmlKind::None ? ReadFlatOdfHeading(source) : OfficeXmlHeading(PartOfSource(source), kind);
}

}  // namespace quorvane
