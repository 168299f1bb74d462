#pragma once
// Small PDFs for the tests: literal ones of numbered objects (for structures no producer writes on
// purpose) and ones made with qpdf's library (for encryption and object streams).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

// "%PDF-1.7", object n as objects[n - 1], a cross-reference table, and a trailer of /Size and
// `trailer` ("/Root 1 0 R /Info 3 0 R"). `offsetShift` moves every offset in the table, which
// damages it.
std::string LiteralPdf(const std::vector<std::string>& objects, const std::string& trailer, int offsetShift = 0);

// `pdf` with an incremental update: the objects given by number, a table for them, and a trailer
// of `trailer` and /Prev.
std::string WithUpdate(const std::string& pdf, const std::vector<std::pair<int, std::string>>& objects,
                       const std::string& trailer);

// A PDF whose catalog (1), page tree (2) and page (3) are plain objects, and whose objects 4 ..
// 3 + count lie in one Flate object stream of `index` (pairs of object number and offset)
// followed by `objects` and `padding` spaces, its /N `declaredCount`; the trailer's /Info is 4 0 R.
std::string PdfWithObjectStream(const std::string& index, const std::string& objects, int count, int declaredCount,
                                std::size_t padding = 0);

// The same with `plain` as objects 1 .. plain.size() (the catalog first) and the compressed
// objects numbered after them; the trailer's /Info is the first compressed object.
std::string PdfWithObjectStreamAfter(const std::vector<std::string>& plain, const std::string& index,
                                     const std::string& objects, int count, int declaredCount, std::size_t padding = 0);

// A PDF whose Info dictionary `info` lies in a Flate object stream followed by `padding` spaces,
// with a cross-reference stream: the stream decodes to more than its few compressed bytes.
std::string PdfWithInfoInObjectStream(const std::string& info, std::size_t padding);

// `head` followed by `padding` spaces, compressed with Flate: a few kilobytes stand for gigabytes.
std::string Deflated(const std::string& head, std::size_t padding = 0);

enum class TPdfEncryption { None, Rc4R3, AesR4, AesR6 };

// Info entries: key (with its slash) and the raw bytes of its string.
using TInfoEntries = std::vector<std::pair<std::string, std::string>>;

// One page, `info`, the catalog's /Metadata packet `xmp` (none when empty), written by qpdf with
// that encryption (owner password "owner") and with object streams or without.
std::string MakePdf(const TInfoEntries& info, const std::string& xmp = "",
                    TPdfEncryption encryption = TPdfEncryption::None, const std::string& userPassword = "",
                    bool objectStreams = false);

}  // namespace quorvane::test
