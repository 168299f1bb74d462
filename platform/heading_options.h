#pragma once
// How far reading a heading goes, chosen by the user and passed from the window or the command line
// down to the reader of each format (and to whatever process does the reading).
namespace quorvane {

struct THeadingOptions {
  // A PDF whose page 1 has no line that counts as a heading is rendered and read by text
  // recognition: seconds per document where the text layer takes milliseconds.
  bool readScannedPages = false;
};

}  // namespace quorvane
