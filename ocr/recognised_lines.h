#pragma once
// The lines of text that Tesseract recognises in a picture of a page.
#include <string>
#include <vector>

#include "ocr/gray_image.h"
#include "ocr/ocr_limits.h"

namespace quorvane {

struct TRecognisedLine {
  int left = 0, top = 0, right = 0, bottom = 0;  // the line's box, in pixels from the top left
  double rowHeight = 0;                          // Tesseract's height of the row (x-height and ascenders), in pixels
  double confidence = 0;                         // 0 to 100
  std::string text;                              // UTF-8, as Tesseract gives it
};

// The languages whose data Tesseract finds installed, among those recognised here, joined with
// '+' as Tesseract takes them ("eng+deu+fra"); "" when there is none, or no Tesseract data at all.
std::string RecognitionLanguages();

// The text lines of `image`, in reading order, in the RecognitionLanguages; none when there are no
// languages, the image is empty, or the recognition of its words passes `deadlineMilliseconds`
// (Tesseract's own deadline). A picture that Tesseract's orientation detection finds turned (with
// a confidence of kMinTurnConfidence or more) is turned upright first, and the lines' boxes are in
// the upright picture. Never raises. Each thread keeps its engines, made the first time it
// recognises a page.
std::vector<TRecognisedLine> RecogniseLines(const TGrayImage& image,
                                            int deadlineMilliseconds = kMaxRecognitionMilliseconds);

}  // namespace quorvane
