/*
 * Checks that HasPdfSignature finds the exact marker "%PDF-" only where all five of its bytes lie
 * within the first 1024.
 */
#include "worker_pool/pdf_signature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

bool Signed(const std::string& bytes) {
  return HasPdfSignature(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(PdfSignatureTest, FindsTheMarkerWithinTheFirstKilobyteOnly) {
  // 1019 spaces and the 5 marker bytes make 1024. With one more space the hyphen falls outside,
  // and the marker no longer counts.
  const std::pair<std::string, bool> cases[] = {
      {"%PDF-1.7\n", true},
      {"%PDF-", true},
      {std::string(1019, ' ') + "%PDF-", true},  // ends at the last byte of the window
      {std::string(1020, ' ') + "%PDF-", false},
      {std::string(2000, 'x') + "%PDF-1.4", false},
      {"\xEF\xBB\xBF%PDF-1.4", true},  // junk before the marker
      {"%PDF", false},
      {"%pdf-1.4", false},
      {"%PDF 1.4", false},
      {"", false},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(Signed(bytes), expected) << bytes.substr(0, 16);
}

}  // namespace
}  // namespace quorvane
