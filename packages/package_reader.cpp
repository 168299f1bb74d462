#include "packages/package_reader.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "packages/odf_properties.h"
#include "packages/office_xml.h"
#include "packages/ooxml_properties.h"
#include "packages/package_limits.h"
#include "packages/zip_archive.h"
#include "storage/storage_error.h"

namespace quorvane {
namespace {

constexpr std::array<std::uint8_t, 4> kZipSignature = {'P', 'K', 3, 4};
const std::string kPackageRelationships = "_rels/.rels";
const std::string kContentTypes = "[Content_Types].xml";
const std::string kDefaultCorePart = "docProps/core.xml";
const std::string kDefaultAppPart = "docProps/app.xml";
const std::string kMetaPart = "meta.xml";
const std::string kMimetypePart = "mimetype";
const std::string kManifestPart = "META-INF/manifest.xml";
constexpr std::string_view kOdfMimetypePrefix = "application/vnd.oasis.opendocument.";
const std::string kOdfContentPart = "content.xml";
// The OpenDocument kinds that are documents, each also as a template ("text-template").
constexpr std::string_view kOdfDocumentKinds[] = {"text", "presentation", "spreadsheet", "graphics"};
// Where OOXML producers put the main part, for packages whose relationships do not name it.
const std::string kUsualMainParts[] = {"word/document.xml", "ppt/presentation.xml", "xl/workbook.xml"};
// Only the start of the mimetype entry is needed to know an OpenDocument package.
constexpr std::size_t kMimetypeBytes = 256;

// The span borrows the string's memory, so the string must outlive the call that reads it.
std::span<const char> Bytes(const std::string& text) { return {text.data(), text.size()}; }

// The package's OpenDocument mimetype; nullopt when it has none.
std::optional<std::string> OdfMimetype(TZipArchive& zip) {
  if (!zip.Has(kMimetypePart)) return std::nullopt;
  // A mimetype entry that is larger than any real one is no OpenDocument mimetype.
  try {
    auto mimetype = zip.Read(kMimetypePart, kMimetypeBytes);
    if (mimetype && mimetype->starts_with(kOdfMimetypePrefix)) return mimetype;
  } catch (const EStorageError&) {
  }
  return std::nullopt;
}

// Whether an office package without properties holds a document a reader opens, and of which
// format: an OOXML package whose main part is a word-processing document, presentation or
// workbook, or an OpenDocument text, presentation, spreadsheet or drawing with its content.
std::optional<TPackageFormat> DocumentFormat(TZipArchive& zip, const TPropertiesParts& named,
                                             const std::optional<std::string>& mimetype) {
  if (mimetype) {
    const std::string_view kind = std::string_view(*mimetype).substr(kOdfMimetypePrefix.size());
    const bool document = std::any_of(std::begin(kOdfDocumentKinds), std::end(kOdfDocumentKinds),
                                      [&](std::string_view known) { return kind.starts_with(known); });
    if (document && zip.Has(kOdfContentPart)) return TPackageFormat::Odf;
    return std::nullopt;
  }
  std::optional<std::string> main = named.main;
  for (const std::string& usual : kUsualMainParts) {
    if (!main && zip.Has(usual)) main = usual;
  }
  if (!main || !zip.Has(*main)) return std::nullopt;
  const auto contentTypes = zip.Read(kContentTypes, kMaxPropertiesPartBytes);
  if (!contentTypes || !IsDocumentContentType(ReadContentType(Bytes(*contentTypes), *main))) return std::nullopt;
  return TPackageFormat::Ooxml;
}

}  // namespace

bool HasZipSignature(std::span<const std::uint8_t> firstBytes) {
  // The size test must come first, as std::equal reads four bytes from the span.
  return firstBytes.size() >= kZipSignature.size() &&
         std::equal(kZipSignature.begin(), kZipSignature.end(), firstBytes.begin());
}

TPackageReading ReadZipPackage(std::shared_ptr<ByteSource> source) {
  TZipArchive zip(std::move(source));
  TPackageReading reading;
  const auto relationships = zip.Read(kPackageRelationships, kMaxPropertiesPartBytes);
  const TPropertiesParts named = relationships ? ReadPackageRelationships(Bytes(*relationships)) : TPropertiesParts{};
  // A core part the relationships name is the one, with no fallback.
  const std::string coreName = named.core.value_or(kDefaultCorePart);
  if (zip.Has(coreName)) {
    reading.format = TPackageFormat::Ooxml;
    const auto core = zip.Read(coreName, kMaxPropertiesPartBytes);
    if (core && !core->empty()) {
      reading.verdict = TPackageVerdict::Qualifies;
      ReadCoreProperties(Bytes(*core), reading.properties);
      if (const auto app = zip.Read(named.app.value_or(kDefaultAppPart), kMaxPropertiesPartBytes)) {
        ReadAppProperties(Bytes(*app), reading.properties);
      }
      return reading;
    }
  }
  if (const auto meta = zip.Read(kMetaPart, kMaxPropertiesPartBytes); meta && !meta->empty()) {
    reading.format = TPackageFormat::Odf;
    if (const auto manifest = zip.Read(kManifestPart, kMaxPropertiesPartBytes);
        manifest && ManifestEncryptsMeta(Bytes(*manifest))) {
      reading.verdict = TPackageVerdict::NeedsPassword;
      return reading;
    }
    reading.verdict = TPackageVerdict::Qualifies;
    ReadOdfMeta(Bytes(*meta), reading.properties);
    return reading;
  }
  const std::optional<std::string> mimetype = OdfMimetype(zip);
  const bool officePackage = relationships || zip.Has(kContentTypes) || mimetype;
  if (!officePackage) return reading;
  // A document without properties still has a heading to be named by: its properties are empty.
  if (const auto format = DocumentFormat(zip, named, mimetype)) {
    reading.format = *format;
    reading.verdict = TPackageVerdict::Qualifies;
    return reading;
  }
  reading.verdict = TPackageVerdict::NoProperties;
  return reading;
}

TPackageReading ReadFlatOdfFile(ByteSource& source) {
  TPackageReading reading;
  reading.format = TPackageFormat::FlatOdf;
  bool rootSeen = false;
  const bool metaSeen = ReadFlatOdf(source, reading.properties, rootSeen);
  // A flat file is a document whatever its kind: without office:meta its properties are empty.
  reading.verdict = metaSeen || rootSeen ? TPackageVerdict::Qualifies : TPackageVerdict::NotAnOfficePackage;
  return reading;
}

TPackageReading ReadXmlDocumentFile(ByteSource& source) {
  TPackageReading reading = ReadFlatOdfFile(source);
  if (reading.verdict != TPackageVerdict::NotAnOfficePackage || OfficeXmlKindOf(source) == TOfficeXmlKind::None)
    return reading;
  reading.format = TPackageFormat::OfficeXml;
  reading.verdict =
      ReadOfficeXmlProperties(source, reading.properties) ? TPackageVerdict::Qualifies : TPackageVerdict::NoProperties;
  return reading;
}

}  // namespace quorvane
