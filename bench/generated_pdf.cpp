/*
 * Builds a whole PDF in memory from one number, which alone fixes the page count, the words on
 * each page and the document's properties. A number divisible by three gives the modern kind,
 * which differs in where its subject is kept and how its objects are stored. Pages are attached
 * first, then the information dictionary and any XMP packet, and last the writer turns the object
 * graph into bytes. Calls share no state.
 */
#include "bench/generated_pdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>

namespace quorvane::bench {
namespace {

constexpr int kLinesPerPage = 40;

// Most documents are short: six in ten have 3 to 20 pages, three 20 to 100, one 100 to 300.
int PagesOf(int number) {
  // The last digit picks the size class and number * 7 spreads the sizes within it: 12 gives 20 +
  // 84 % 81 = 23 pages, 14 gives 3 + 98 % 18 = 11.
  switch (number % 10) {
    case 0:
      return 100 + (number * 7) % 201;
    case 1:
    case 2:
    case 3:
      return 20 + (number * 7) % 81;
    default:
      return 3 + (number * 7) % 18;
  }
}

std::string PageText(int number, int page) {
  std::string text = "BT /F1 11 Tf 72 740 Td 14 TL (Quarterly report " + std::to_string(number) + ", page " +
                     std::to_string(page) + ") Tj";
  // T* moves down by the 14 points set with TL, so the last of the 40 lines sits at 740 - 40 * 14
  // = 180, still on the page.
  for (int line = 0; line < kLinesPerPage; ++line) {
    text += " T* (Line " + std::to_string(line) + ": the figures of region " + std::to_string((page * line) % 97) +
            " for the board) Tj";
  }
  return text + " ET";
}

// The XMP packet of document `number`, which gives the subject its Info lacks.
std::string Xmp(int number) {
  return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Quarterly report " +
         std::to_string(number) +
         "</rdf:li></rdf:Alt></dc:title><dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">Figures for the "
         "board</rdf:li></rdf:Alt></dc:description><dc:creator><rdf:Seq><rdf:li>Ada Lovelace</rdf:li></rdf:Seq>"
         "</dc:creator><xmp:CreateDate>2004-03-05T14:07:33+01:00</xmp:CreateDate></rdf:Description></rdf:RDF>"
         "</x:xmpmeta><?xpacket end=\"w\"?>";
}

}  // namespace

std::string GeneratedPdf(int number) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /Font << >> >>");
  // getKey returns a handle to the same dictionary, so this changes resources itself. The font is
  // indirect, so all pages refer to one font object.
  resources.getKey("/Font").replaceKey(
      "/F1", pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")));
  QPDFPageDocumentHelper pages(pdf);
  for (int page = 1; page <= PagesOf(number); ++page) {
    QPDFObjectHandle object =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
    object.replaceKey("/Resources", resources);
    object.replaceKey("/Contents", pdf.newStream(PageText(number, page)));
    pages.addPage(QPDFPageObjectHelper(object), false);
  }
  const bool modern = number % 3 == 0;
  QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
  info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString("Quarterly report " + std::to_string(number) +
                                                               " \xE2\x80\x93 Zo\xC3\xAB"));
  info.replaceKey("/Author", QPDFObjectHandle::newString("Ada Lovelace"));
  // Modern documents carry the subject only in their XMP packet, so a reader must look beyond Info
  // to find it.
  if (!modern) info.replaceKey("/Subject", QPDFObjectHandle::newString("Figures for the board"));
  info.replaceKey("/Keywords", QPDFObjectHandle::newString("budget, forecast"));
  info.replaceKey("/CreationDate", QPDFObjectHandle::newString("D:20040305140733+01'00'"));
  // The day runs from 10 to 27, so it has two digits without padding.
  info.replaceKey("/ModDate", QPDFObjectHandle::newString("D:201006" + std::to_string(10 + number % 18) + "093000Z"));
  pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
  if (modern) {
    QPDFObjectHandle xmp = pdf.newStream(Xmp(number));
    xmp.replaceDict(QPDFObjectHandle::parse("<< /Type /Metadata /Subtype /XML >>"));
    pdf.getRoot().replaceKey("/Metadata", xmp);
  }
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  // The file ID is derived from the content instead of the time, so it does not vary between runs.
  // Like the other settings it must come before write().
  writer.setDeterministicID(true);
  writer.setObjectStreamMode(modern ? qpdf_o_generate : qpdf_o_disable);
  writer.write();
  const auto buffer = writer.getBufferSharedPointer();
  // The size is passed because PDF bytes may contain zeros, which would cut a C string short.
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

}  // namespace quorvane::bench
