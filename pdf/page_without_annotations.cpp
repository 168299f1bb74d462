#include "pdf/page_without_annotations.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace quorvane {
namespace {

void Open(QPDF& pdf, const TPdfSource& source) {
  pdf.setSuppressWarnings(true);  // damaged files are read as far as qpdf repairs them, silently
  if (const auto* fileName = std::get_if<std::string>(&source)) {
    pdf.processFile(fileName->c_str());
  } else {
    const auto bytes = std::get<std::span<const char>>(source);
    pdf.processMemoryFile("memory", bytes.data(), bytes.size());
  }
}

// Whether an entry of /Annots shows anything: every annotation but a link without an appearance
// stream (ISO 32000-1 12.5.6.5) may, and poppler makes appearances for several kinds that have none.
bool Draws(QPDFObjectHandle annotation) {
  if (!annotation.isDictionary()) return false;
  return !(annotation.getKey("/Subtype").isNameAndEquals("/Link") && !annotation.hasKey("/AP"));
}

bool DrawsAnnotations(QPDFObjectHandle page) {
  QPDFObjectHandle annotations = page.getKey("/Annots");
  if (!annotations.isArray()) return false;
  for (QPDFObjectHandle annotation : annotations.aitems()) {
    if (Draws(annotation)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> PageOneWithoutAnnotations(const TPdfSource& source) {
  try {
    QPDF pdf;
    Open(pdf, source);
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    // poppler lays out the fields of an interactive form (ISO 32000-1 12.7.2) on the page whether
    // /Annots lists their widgets or not, after walking the whole field tree, which a damaged file
    // may make branch without end.
    const bool form = pdf.getRoot().hasKey("/AcroForm");
    if (pages.empty() || !(form || DrawsAnnotations(pages.front()))) return std::nullopt;
    QPDFObjectHandle page = pages.front();
    page.removeKey("/Annots");  // in memory only: the file is never written

    QPDF copy;
    copy.setSuppressWarnings(true);
    copy.emptyPDF();
    // addPage copies a foreign page with the attributes it inherits from the page tree.
    QPDFPageDocumentHelper(copy).addPage(QPDFPageObjectHelper(page), false);
    QPDFObjectHandle optionalContent = pdf.getRoot().getKey("/OCProperties");
    if (optionalContent.isDictionary()) {
      if (!optionalContent.isIndirect()) optionalContent = pdf.makeIndirectObject(optionalContent);
      copy.getRoot().replaceKey("/OCProperties", copy.copyForeignObject(optionalContent));
    }

    QPDFWriter writer(copy);
    writer.setOutputMemory();
    writer.setCompressStreams(false);  // the streams go over as they are, neither decoded nor packed again
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace quorvane
