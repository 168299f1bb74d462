/*
 * Builds zips in memory with libzip, reads them back into entries, and assembles the XML parts of
 * small OOXML and OpenDocument packages. The part functions wrap the caller's children in a root
 * element with its namespaces declared, and DocxBytes and OdtBytes pass the finished parts to
 * ZipBytes. Text from the caller goes into the XML verbatim, so it must already be escaped, and a
 * test can also pass markup that is broken on purpose.
 */
#include "tests/support/zip_writer.h"

#include <zip.h>

#include <stdexcept>

namespace quorvane::test {
namespace {

// Turns a failed libzip call into an exception that names the step, so a fixture that can't be
// built stops the test there.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("zip writer: ") + what);
}

// Each piece starts with a space, so the whole can follow an element name directly.
constexpr const char* kOfficeNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:xlink="http://www.w3.org/1999/xlink")";

}  // namespace

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  Check(buffer != nullptr, "buffer");
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  Check(archive != nullptr, "open");
  // The archive owns the source once opened, and zip_close drops that reference. This extra one
  // keeps the buffer alive so the finished zip can be read from it.
  zip_source_keep(buffer);
  for (const ZipEntry& entry : entries) {
    // The last argument 0 means libzip neither copies nor frees the data. It is read only in
    // zip_close, so `entries` must stay unchanged until then.
    zip_source_t* content = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    Check(content != nullptr, "entry");
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    Check(index >= 0, "add");
    Check(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                   entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0,
          "compression");
  }
  // The zip is written here; before this call the buffer holds no output.
  Check(zip_close(archive) == 0, "close");
  zip_stat_t stat;
  // The stat gives the finished size for the string below, and a source must be opened before it
  // can be read.
  Check(zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0, "reopen");
  std::string bytes(stat.size, '\0');
  Check(zip_source_read(buffer, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()), "read");
  zip_source_close(buffer);
  // Releases the reference taken by zip_source_keep.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

std::vector<ZipEntry> ZipEntries(const std::string& zipBytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The archive reads straight from zipBytes without copying it, so the string must outlive the
  // archive.
  zip_source_t* buffer = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
  Check(buffer != nullptr, "buffer");
  zip_t* archive = zip_open_from_source(buffer, ZIP_RDONLY, &error);
  Check(archive != nullptr, "open");
  std::vector<ZipEntry> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    Check(zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0, "stat");
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    Check(file != nullptr, "entry");
    std::string content(stat.size, '\0');
    Check(zip_fread(file, content.data(), content.size()) == static_cast<zip_int64_t>(content.size()), "read");
    zip_fclose(file);
    // The name belongs to the archive and is copied into the entry before zip_discard. Keeping the
    // stored flag lets ZipBytes write the entry back with the same choice of stored or deflated.
    entries.push_back({stat.name, content, stat.comp_method == ZIP_CM_STORE});
  }
  // Closes without writing anything and frees the source along with the archive.
  zip_discard(archive);
  zip_error_fini(&error);
  return entries;
}

// The part names become Target attributes as given. With an empty appPart the rId3 relationship is
// left out entirely, so a package without an app part can be described.
std::string PackageRelationships(const std::string& corePart, const std::string& appPart) {
  std::string xml =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
      R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target=")" +
      corePart + R"("/>)";
  if (!appPart.empty()) {
    xml +=
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target=")" +
        appPart + R"("/>)";
  }
  return xml + "</Relationships>";
}

std::string CorePart(const std::string& children) {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
         R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/">)" +
         children + "</cp:coreProperties>";
}

std::string AppPart(const std::string& children) {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)" +
         children + "</Properties>";
}

std::string OdfMetaPart(const std::string& children) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?><office:document-meta)") + kOfficeNamespaces +
         "><office:meta>" + children + "</office:meta></office:document-meta>";
}

std::string FlatOdf(const std::string& metaChildren, const std::string& body) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?><office:document)") + kOfficeNamespaces +
         "><office:meta>" + metaChildren + "</office:meta><office:body>" + body + "</office:body></office:document>";
}

// Inserts just after the first "?>", so the text must begin with an XML declaration. In <?xml
// version="1.0"?><a/> the "?>" is at 19 and the doctype goes in at 21.
std::string WithDoctype(const std::string& xml, const std::string& doctype) {
  const std::size_t declarationEnd = xml.find("?>") + 2;
  return xml.substr(0, declarationEnd) + doctype + xml.substr(declarationEnd);
}

std::string DocxBytes(const std::string& coreChildren, const std::string& appChildren) {
  return ZipBytes({
      {"[Content_Types].xml", R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"_rels/.rels", PackageRelationships("docProps/core.xml", "docProps/app.xml")},
      {"word/document.xml", "<w:document xmlns:w=\"urn:w\"/>"},
      {"docProps/core.xml", CorePart(coreChildren)},
      {"docProps/app.xml", AppPart(appChildren)},
  });
}

std::string OdtBytes(const std::string& metaChildren) {
  return ZipBytes({
      {"mimetype", "application/vnd.oasis.opendocument.text", true},
      {"content.xml", "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>"},
      {"meta.xml", OdfMetaPart(metaChildren)},
  });
}

}  // namespace quorvane::test
