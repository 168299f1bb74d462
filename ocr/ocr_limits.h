#pragma once
// The bounds text recognition keeps to, whatever the picture holds.
namespace quorvane {

// The longest Tesseract may take over the words of one page, by its own deadline (its layout
// analysis before them is not cut short, and takes a fraction of that on any page we render).
constexpr int kMaxRecognitionMilliseconds = 10'000;

}  // namespace quorvane
