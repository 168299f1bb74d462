/*
 * Carries the result of a package read into the summary record's terms: the properties are copied
 * field by field, and the package format is translated into the document format.
 */
#include "summary/package_summary.h"

namespace quorvane {

void FillFromPackage(const TPackageProperties& p, TSummaryInformation& info) {
  // Heading is not among the fields copied below, so without this step a reused record would keep
  // the previous document's.
  info.Clear();
  info.Title = p.Title;
  info.Subject = p.Subject;
  info.Author = p.Author;
  info.Keywords = p.Keywords;
  info.Comments = p.Comments;
  info.Template = p.Template;
  info.LastAuthor = p.LastAuthor;
  info.RevNumber = p.RevNumber;
  info.EditTime = p.EditTime;
  info.LastPrinted = p.LastPrinted;
  info.Created = p.Created;
  info.LastSaved = p.LastSaved;
  info.PageCount = p.PageCount;
  info.WordCount = p.WordCount;
  info.CharCount = p.CharCount;
  info.Category = p.Category;
  info.Manager = p.Manager;
  info.Company = p.Company;
}

TDocumentFormat DocumentFormatOf(TPackageFormat format) {
  switch (format) {
    case TPackageFormat::Ooxml:
      return TDocumentFormat::Ooxml;
    case TPackageFormat::Odf:
      return TDocumentFormat::Odf;
    case TPackageFormat::FlatOdf:
      return TDocumentFormat::FlatOdf;
    case TPackageFormat::OfficeXml:
      return TDocumentFormat::OfficeXml;
  }
  // Only a value outside the enumerators gets here; Cfb and Pdf are never returned.
  return TDocumentFormat::Ooxml;
}

}  // namespace quorvane
