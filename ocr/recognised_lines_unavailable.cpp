// Builds without Tesseract (QUORVANE_OCR off: the Windows build): no languages, so no page is
// recognised, as on a system without Tesseract's data.
#include "ocr/recognised_lines.h"

namespace quorvane {

std::string RecognitionLanguages() { return ""; }

std::vector<TRecognisedLine> RecogniseLines(const TGrayImage&, int) { return {}; }

}  // namespace quorvane
