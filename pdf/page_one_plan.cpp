#include "pdf/page_one_plan.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "pdf/bounded_filters.h"
#include "pdf/form_draws.h"
#include "pdf/pdf_limits.h"
#include "pdf/pdf_source_bytes.h"
#include "pdf/qpdf_input.h"
#include "pdf/recursive_walks.h"

namespace quorvane {
namespace {

// Through TQpdfInput, which bounds the stack qpdf's reading takes.
void Open(QPDF& pdf, const TPdfSource& source) {
  pdf.setSuppressWarnings(true);  // damaged files are read as far as qpdf repairs them, silently
  pdf.processInputSource(
      std::make_shared<TQpdfInput>(PdfBytesOf(source), source.InMemory() ? "memory" : source.fileName));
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

// Whether poppler can draw the forms of `page` in bounded time; not when qpdf cannot read them all,
// since poppler may read what qpdf refuses.
bool FormsWithinBound(QPDFObjectHandle page) {
  try {
    return FormDrawsWithinBound(page);
  } catch (const std::exception&) {
    return false;
  }
}

// Whether poppler can draw `page` (with its forms when `withForms`) within the drawing budget; not
// when qpdf cannot read its content.
bool WithinBudget(QPDFObjectHandle page, bool withForms) {
  try {
    return DrawingWithinBudget(page, withForms);
  } catch (const std::exception&) {
    return false;
  }
}

// Whether the picture of a page may hold `image`: one of at most kMaxPageImagePixels.
bool ImageWithinBound(QPDFObjectHandle image) {
  QPDFObjectHandle width = image.getDict().getKey("/Width");
  QPDFObjectHandle height = image.getDict().getKey("/Height");
  if (!width.isInteger() || !height.isInteger() || width.getIntValue() <= 0 || height.getIntValue() <= 0) return false;
  return width.getIntValue() <= kMaxPageImagePixels / height.getIntValue();
}

// Takes the images (for a picture those past the bound), and unless `keepForms` the forms, out of
// the XObjects of `page`'s resources: what its content paints with them, it paints no more. Images
// hold no text, and resources a page shares with the others may hold the images of every page,
// which the copy would hold too.
void RemoveXObjects(QPDFObjectHandle page, bool keepForms, TPageOneUse use) {
  QPDFObjectHandle resources = page.getKey("/Resources");
  QPDFObjectHandle xobjects = resources.isDictionary() ? resources.getKey("/XObject") : QPDFObjectHandle();
  if (!xobjects.isDictionary()) return;
  for (const std::string& name : xobjects.getKeys()) {
    QPDFObjectHandle xobject = xobjects.getKey(name);
    const bool image = xobject.isStream() && xobject.getDict().getKey("/Subtype").isNameAndEquals("/Image");
    const bool imageKept = image && use == TPageOneUse::Picture && ImageWithinBound(xobject);
    if ((image && !imageKept) || (!keepForms && IsFormXObject(xobject))) xobjects.removeKey(name);
  }
}

// A PDF of `page` alone, without its annotations (the page is changed in memory only) and images,
// and without its forms unless `keepForms`; none when the copy would take more than kMaxCopyLevels levels.
std::optional<std::string> PageAlone(QPDF& pdf, QPDFObjectHandle page, bool keepForms, TPageOneUse use) {
  page.removeKey("/Annots");
  QPDFObjectHandle optionalContent = pdf.getRoot().getKey("/OCProperties");
  // addPage gives the page the attributes it inherits before it copies it, so they are counted.
  pdf.pushInheritedAttributesToPage();
  if (!CopyWithinLevels({page, optionalContent})) return std::nullopt;
  QPDF copy;
  copy.setSuppressWarnings(true);
  copy.emptyPDF();
  // addPage copies a foreign page with the attributes it inherits from the page tree.
  QPDFPageDocumentHelper(copy).addPage(QPDFPageObjectHelper(page), false);
  RemoveXObjects(copy.getAllPages().front(), keepForms, use);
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
}

}  // namespace

TPageOnePlan PlanPageOne(const TPdfSource& source, TPageOneUse use) {
  // The streams qpdf decodes here (cross-reference and object streams, forms' content) keep to the
  // bound of the properties' reading, whether or not that came first; and qpdf's table of filters
  // is filled before any thread decodes with it.
  InstallBoundedStreamFilters();
  try {
    QPDF pdf;
    Open(pdf, source);
    if (!PageTreeWithinDepth(pdf)) return {TPageOneRead::NotAtAll, {}};
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    if (pages.empty()) return {TPageOneRead::NotAtAll, {}};
    QPDFObjectHandle page = pages.front();
    const bool formsWithinBound = FormsWithinBound(page);
    // poppler lays out the fields of an interactive form (ISO 32000-1 12.7.2) on the page whether
    // /Annots lists their widgets or not, after walking the whole field tree, which a damaged file
    // may make branch without end. And where qpdf had to repair the file, poppler may repair it
    // otherwise and see a form or forms qpdf did not: it reads what qpdf saw.
    const bool asItIs =
        formsWithinBound && !pdf.anyWarnings() && !pdf.getRoot().hasKey("/AcroForm") && !DrawsAnnotations(page);
    // Measured after the warnings are looked at: reading the content may find damage poppler
    // overlooks as it reads it.
    if (!WithinBudget(page, formsWithinBound)) return {TPageOneRead::NotAtAll, {}};
    if (asItIs && use == TPageOneUse::Text) return {};
    std::optional<std::string> copy = PageAlone(pdf, page, formsWithinBound, use);
    if (!copy) return {TPageOneRead::NotAtAll, {}};
    return {TPageOneRead::Copy, std::move(*copy)};
  } catch (const std::exception&) {
    return {TPageOneRead::NotAtAll, {}};  // what qpdf cannot read, poppler is not given either
  }
}

}  // namespace quorvane
