#pragma once
// How poppler is to read page 1 of a PDF, decided with qpdf before poppler sees the file.
//
// poppler lays out the appearance of every annotation and form field with the page (and makes one
// for an annotation that has none), and its C++ interface cannot leave them out; so when page 1 has
// annotations that draw or the document has a form, qpdf copies that page alone, without them, into
// a PDF of its own; also when qpdf had to repair the file, since poppler may repair it otherwise.
// When page 1 would draw forms more often than kMaxFormDraws, the copy leaves them out too.
#include <string>

#include "pdf/pdf_source.h"

namespace quorvane {

enum class TPageOneRead {
  AsItIs,    // the file as it is: page 1 shows nothing but its content
  Copy,      // the copy of page 1 in `TPageOnePlan::copy`
  NotAtAll,  // qpdf cannot read the file, it has no page, or drawing page 1 takes past the budget
             // of form_draws.h: no words
};

// What poppler is to make of page 1: its text, or its picture (for text recognition), which needs
// the page's images too.
enum class TPageOneUse { Text, Picture };

struct TPageOnePlan {
  TPageOneRead read = TPageOneRead::AsItIs;
  // A one-page PDF holding page 1 without its annotations and the images its resources name, with
  // the optional content settings of the document (which decide what shows) and without its
  // interactive form; without its form XObjects too when they are drawn more often than
  // kMaxFormDraws or qpdf cannot read them all. For a picture the copy keeps the images of at most
  // kMaxPageImagePixels each (larger ones are left out), and it is always made, so that no image
  // goes unmeasured.
  std::string copy;
};

// The plan for `source`. Never raises.
TPageOnePlan PlanPageOne(const TPdfSource& source, TPageOneUse use = TPageOneUse::Text);

}  // namespace quorvane
