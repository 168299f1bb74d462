#include "packages/package_reader.h"

#include <algorithm>
#include <array>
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
// Only the start of the mimetype entry is needed to know an OpenDocument package.
constexpr std::size_t kMimetypeBytes = 256;

std::span<const char> Bytes(const std::string& text) { return {text.data(), text.size()}; }

bool IsOdfMimetype(TZipArchive& zip) {
  if (!zip.Has(kMimetypePart)) return false;
  // A mimetype entry that is larger than any real one is no OpenDocument mimetype.
  try {
    const auto mimetype = zip.Read(kMimetypePart, kMimetypeBytes);
    return mimetype && mimetype->starts_with(kOdfMimetypePrefix);
  } catch (const EStorageError&) {
    return false;
  }
}

}  // namespace

bool HasZipSignature(std::span<const std::uint8_t> firstBytes) {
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
  const bool officePackage = relationships || zip.Has(kContentTypes) || IsOdfMimetype(zip);
  reading.verdict = officePackage ? TPackageVerdict::NoProperties : TPackageVerdict::NotAnOfficePackage;
  return reading;
}

TPackageReading ReadFlatOdfFile(ByteSource& source) {
  TPackageReading reading;
  reading.format = TPackageFormat::FlatOdf;
  bool rootSeen = false;
  const bool metaSeen = ReadFlatOdf(source, reading.properties, rootSeen);
  reading.verdict = metaSeen ? TPackageVerdict::Qualifies
                             : (rootSeen ? TPackageVerdict::NoProperties : TPackageVerdict::NotAnOfficePackage);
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
