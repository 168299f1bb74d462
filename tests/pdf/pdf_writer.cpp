/*
 * Builds PDFs in memory and returns them as strings, by two routes. The literal route appends
 * numbered objects to a growing string, notes its size before each one as that object's offset,
 * and then writes a cross-reference table or stream from those offsets, so object bodies reach the
 * file exactly as given. Everything with an object stream ends in PdfWithObjectStreamAfter, which
 * compresses its data with Deflated. WithUpdate extends a finished PDF and links to its newest
 * table through the last startxref. MakePdf takes the other route: it assembles a document with
 * qpdf and leaves numbering, encryption and layout to QPDFWriter.
 */
#include "tests/pdf/pdf_writer.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>

namespace quorvane::test {
namespace {

// An entry is exactly 20 bytes, since readers find the entry of an object by multiplying; the 21st
// byte of the buffer holds the closing NUL. Offset 15 gives "0000000015 00000 n " and a line feed.
std::string TableEntry(long offset) {
  char entry[21];
  std::snprintf(entry, sizeof entry, "%010ld 00000 n \n", offset);
  return entry;
}

// A cross-reference stream's row (ISO 32000-1 7.5.8.3) with /W [1 4 2].
std::string XrefRow(int type, unsigned long field2, unsigned field3) {
  // Big-endian, and built from a list of chars so that zero bytes stay in the string: type 1 at
  // offset 0x1234 gives 01 00 00 12 34 00 00.
  return {static_cast<char>(type),        static_cast<char>(field2 >> 24), static_cast<char>(field2 >> 16),
          static_cast<char>(field2 >> 8), static_cast<char>(field2),       static_cast<char>(field3 >> 8),
          static_cast<char>(field3)};
}

}  // namespace

std::string Deflated(const std::string& head, std::size_t padding) {
  Pl_Buffer collected("deflated");
  Pl_Flate deflate("deflate", &collected, Pl_Flate::a_deflate);
  deflate.write(reinterpret_cast<const unsigned char*>(head.data()), head.size());
  // The padding is fed in pieces of at most 1 MiB, so it never lies in memory whole: 2.5 MiB goes
  // as 1, 1 and 0.5, and a padding of 0 skips the loop.
  const std::string spaces(1 << 20, ' ');
  for (std::size_t left = padding; left > 0;) {
    const std::size_t piece = std::min(left, spaces.size());
    deflate.write(reinterpret_cast<const unsigned char*>(spaces.data()), piece);
    left -= piece;
  }
  // Flushes what the compressor still holds and completes the buffer behind it, which can be
  // fetched only after this.
  deflate.finish();
  const auto buffer = collected.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

std::string PdfWithObjectStream(const std::string& index, const std::string& objects, int count, int declaredCount,
                                std::size_t padding) {
  return PdfWithObjectStreamAfter({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"},
                                  index, objects, count, declaredCount, padding);
}

// `count` sets the numbering and the cross-reference rows, while `declaredCount` goes only into
// /N, so a test can make the two disagree.
std::string PdfWithObjectStreamAfter(const std::vector<std::string>& plain, const std::string& index,
                                     const std::string& objects, int count, int declaredCount, std::size_t padding) {
  // With three plain objects and a count of 2, the compressed objects are 4 and 5, the object
  // stream is 6, the cross-reference stream 7 and /Size 8.
  const int firstKept = static_cast<int>(plain.size()) + 1;
  const int stream = firstKept + count;
  const int table = stream + 1;
  std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  // Indexed by object number, with slot 0 unused. The slots of compressed objects stay 0 and are
  // not read, as those objects have no offset of their own.
  std::vector<unsigned long> offsets(static_cast<std::size_t>(table) + 1, 0);
  const auto add = [&](int number, const std::string& body) {
    offsets[static_cast<std::size_t>(number)] = pdf.size();
    pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  };
  for (int number = 1; number < firstKept; ++number) add(number, plain[static_cast<std::size_t>(number - 1)]);
  // /First below is the length of the index before compression, /Length that of the data after it.
  const std::string data = Deflated(index + objects, padding);
  add(stream, "<< /Type /ObjStm /N " + std::to_string(declaredCount) + " /First " + std::to_string(index.size()) +
                  " /Filter /FlateDecode /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                  "\nendstream");
  // Noted before the rows are built, because the cross-reference stream has a row for itself as
  // well.
  offsets[static_cast<std::size_t>(table)] = pdf.size();
  // Object 0 heads the list of free objects, with generation 65535.
  std::string rows = XrefRow(0, 0, 65535);
  for (int number = 1; number <= table; ++number) {
    const bool kept = number >= firstKept && number < stream;
    // A compressed object is located by its stream's number and its place in that stream: in the
    // example above, object 5 gets the row (2, 6, 1).
    rows += kept ? XrefRow(2, static_cast<unsigned long>(stream), static_cast<unsigned>(number - firstKept))
                 : XrefRow(1, offsets[static_cast<std::size_t>(number)], 0);
  }
  // This dictionary also serves as the trailer, hence /Root and /Info. The rows are stored
  // uncompressed, 7 bytes each, and run from 0 without gaps, so no /Index is needed.
  pdf += std::to_string(table) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(table + 1) +
         " /W [1 4 2] /Root 1 0 R /Info " + std::to_string(firstKept) + " 0 R /Length " + std::to_string(rows.size()) +
         " >>\nstream\n" + rows + "\nendstream\nendobj\nstartxref\n" +
         std::to_string(offsets[static_cast<std::size_t>(table)]) + "\n%%EOF\n";
  return pdf;
}

// The index says that object 4 starts at offset 0, counted from /First, which is 4 here.
std::string PdfWithInfoInObjectStream(const std::string& info, std::size_t padding) {
  return PdfWithObjectStream("4 0 ", info, 1, 1, padding);
}

std::string LiteralPdf(const std::vector<std::string>& objects, const std::string& trailer, int offsetShift) {
  std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<long> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The shift touches only the entries: startxref still points at the table, so a reader finds
    // the table but is sent to the wrong places.
    offsets.push_back(static_cast<long>(pdf.size()) + offsetShift);
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const long offset : offsets) pdf += TableEntry(offset);
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " " + trailer + " >>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

std::string WithUpdate(const std::string& pdf, const std::vector<std::pair<int, std::string>>& objects,
                       const std::string& trailer) {
  // `pdf` must contain a startxref line. Searching from the end finds the newest one, so updates
  // can be stacked; 10 is the length of the keyword with its line feed.
  const std::size_t start = pdf.rfind("startxref\n") + 10;
  const std::string previous = pdf.substr(start, pdf.find('\n', start) - start);
  std::string updated = pdf;
  std::string table = "xref\n";
  int size = 0;
  for (const auto& [number, object] : objects) {
    // Each object gets a subsection of its own, so the numbers may come in any order and with
    // gaps. The offset is taken before the object is appended.
    table += std::to_string(number) + " 1\n" + TableEntry(static_cast<long>(updated.size()));
    updated += std::to_string(number) + " 0 obj\n" + object + "\nendobj\n";
    size = std::max(size, number + 1);
  }
  const std::size_t tableOffset = updated.size();
  updated += table + "trailer\n<< /Size " + std::to_string(size) + " /Prev " + previous + " " + trailer +
             " >>\nstartxref\n" + std::to_string(tableOffset) + "\n%%EOF\n";
  return updated;
}

std::string MakePdf(const TInfoEntries& info, const std::string& xmp, TPdfEncryption encryption,
                    const std::string& userPassword, bool objectStreams) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  QPDFObjectHandle infoDictionary = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  // The value goes in as raw bytes without conversion, so a test chooses the encoding and the byte
  // order mark itself.
  for (const auto& [key, value] : info) infoDictionary.replaceKey(key, QPDFObjectHandle::newString(value));
  pdf.getTrailer().replaceKey("/Info", infoDictionary);
  if (!xmp.empty()) {
    QPDFObjectHandle metadata = pdf.newStream(xmp);
    metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    pdf.getRoot().replaceKey("/Metadata", metadata);
  }
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  // The file ID and the AES initialisation vectors would otherwise differ from run to run.
  writer.setStaticID(true);
  writer.setStaticAesIV(true);
  if (objectStreams) writer.setObjectStreamMode(qpdf_o_generate);
  const char* user = userPassword.c_str();
  switch (encryption) {
    case TPdfEncryption::None:
      break;
    case TPdfEncryption::Rc4R3:
      // The six flags and qpdf_r3p_full grant every permission, here and in the cases below, so
      // what differs between them is the cipher.
      writer.setR3EncryptionParametersInsecure(user, "owner", true, true, true, true, true, true, qpdf_r3p_full);
      break;
    case TPdfEncryption::AesR4:
      // The two further flags encrypt the metadata too and choose AES over RC4; revision 6 has no
      // such choice and takes only the first.
      writer.setR4EncryptionParametersInsecure(user, "owner", true, true, true, true, true, true, qpdf_r3p_full, true,
                                               true);
      break;
    case TPdfEncryption::AesR6:
      writer.setR6EncryptionParameters(user, "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
      break;
  }
  writer.write();
  // The buffer exists only once write() has run.
  const auto buffer = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

}  // namespace quorvane::test
