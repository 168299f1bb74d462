#pragma once
// The bounds text recognition keeps to, whatever the picture holds.
namespace quorvane {

// The longest Tesseract may take over the words of one page, by its own deadline (its layout
// analysis before them is not cut short, and takes a fraction of that on any page we render).
constexpr int kMaxRecognitionMilliseconds = 10'000;

// The least confidence of Tesseract's orientation detection (15 is "reasonably confident", its
// documentation says) for a page to be turned before it is read: a page turned by a quarter turn
// scored 9.9 here, an upright page of few words that it took for upside down 4.2.
constexpr float kMinTurnConfidence = 6;

}  // namespace quorvane
