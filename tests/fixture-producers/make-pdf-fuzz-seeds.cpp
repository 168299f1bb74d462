// Writes the seeds of the PDF fuzzer into the folder given: small PDFs made with qpdf's library
// (plain, object streams, each standard security handler with an owner password only, a user
// password, XMP only) and literal ones (an incremental update, a damaged cross-reference table).
#include <fstream>
#include <string>

#include "tests/pdf/pdf_writer.h"

using namespace quorvane::test;

// Set once from the command line before the first call of W, which puts a slash between it and the
// file's name.
static std::string folder;
// Binary mode keeps Windows from turning a line feed into two bytes, which would shift the byte
// offsets that a PDF's cross-reference table holds. A file of the same name is overwritten. The
// folder must exist already, because ofstream creates none.
static void W(const char* name, const std::string& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  folder = argv[1];
  // The title's literal is split because the hex escape before it would take the "e" as one more
  // digit. The author is UTF-16 with its byte order mark and holds a zero byte, so its length of 6
  // has to be given.
  TInfoEntries info = {{"/Title",
                        "Gr\xF6\xDF"
                        "e"},
                       {"/Author", std::string("\xFE\xFF\x00J\x4E\x2D", 6)},
                       {"/CreationDate", "D:20040305140733+01'00'"},
                       {"/ModDate", "D:20100630140154Z"},
                       {"/Company", "ACME"}};
  std::string xmp =
      "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
      "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"><rdf:Description "
      "rdf:about=\"\" pdf:Keywords=\"k\"><dc:title><rdf:Alt><rdf:li "
      "xml:lang=\"x-default\">T</rdf:li></rdf:Alt></dc:title><dc:creator><rdf:Seq><rdf:li>A</rdf:li><rdf:li>B</"
      "rdf:li></rdf:Seq></dc:creator><xmp:CreateDate>2001-02-03T04:05:06Z</xmp:CreateDate></rdf:Description></"
      "rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
  W("plain.pdf", MakePdf(info));
  W("xmp-only.pdf", MakePdf({}, xmp));
  W("object-streams.pdf", MakePdf(info, xmp, TPdfEncryption::None, "", true));
  W("owner-only-r4.pdf", MakePdf(info, "", TPdfEncryption::AesR4));
  W("owner-only-r6.pdf", MakePdf(info, xmp, TPdfEncryption::AesR6, "", true));
  W("owner-only-rc4.pdf", MakePdf(info, "", TPdfEncryption::Rc4R3));
  W("user-password.pdf", MakePdf(info, "", TPdfEncryption::AesR6, "u"));
  std::string cat = "<< /Type /Catalog /Pages 2 0 R >>", pages = "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
              page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";
  // The places in the list serve as object numbers: catalog 1, pages 2, information 3, page 4. The
  // references in the strings and in the trailer depend on this order.
  std::string lit = LiteralPdf({cat, pages, "<< /Title (Old) >>", page}, "/Root 1 0 R /Info 3 0 R");
  // Object 3 with the old title stays in the bytes, and only the newer trailer leads to object 5.
  W("incremental.pdf", WithUpdate(lit, {{5, "<< /Title (New) >>"}}, "/Root 1 0 R /Info 5 0 R"));
  W("damaged-xref.pdf", LiteralPdf({cat, pages, "<< /Title (Repaired) >>", page}, "/Root 1 0 R /Info 3 0 R", 7));
}
