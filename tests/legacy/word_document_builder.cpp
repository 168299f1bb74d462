#include "tests/legacy/word_document_builder.h"

#include "tests/support/compound_file_writer.h"

namespace quorvane::test {
namespace {

constexpr std::size_t kTextStart = 1024;  // past the FIB
constexpr std::size_t kPageBytes = 512;
constexpr std::size_t kRunsPerPage = 20;
constexpr std::uint16_t kPairCount = 93;  // cbRgFcLcb of Word 97

void Put(std::vector<std::uint8_t>& stream, std::size_t offset, std::uint64_t value, int bytes) {
  if (stream.size() < offset + static_cast<std::size_t>(bytes)) stream.resize(offset + static_cast<std::size_t>(bytes));
  for (int i = 0; i < bytes; ++i) stream[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Append(std::vector<std::uint8_t>& stream, std::uint64_t value, int bytes) { Put(stream, stream.size(), value, bytes); }

// A run of paragraph properties: the bytes [start, end) of the WordDocument stream, ending with a
// paragraph's mark.
struct TRun {
  std::uint32_t start;
  std::uint32_t end;
  std::uint16_t istd;
};

std::vector<std::uint8_t> PropertyPage(const std::vector<TRun>& runs, std::size_t first, std::size_t count) {
  std::vector<std::uint8_t> page(kPageBytes, 0);
  for (std::size_t i = 0; i < count; ++i) Put(page, i * 4, runs[first + i].start, 4);
  Put(page, count * 4, runs[first + count - 1].end, 4);
  for (std::size_t i = 0; i < count; ++i) {
    // PapxInFkp from the end of the page down, every other one in each of the two forms of cb.
    const std::size_t papx = 480 - 4 * i;
    page[(count + 1) * 4 + i * 13] = static_cast<std::uint8_t>(papx / 2);
    if (i % 2 == 0) {
      page[papx] = 0;      // cb 0: cb' follows
      page[papx + 1] = 1;  // 2 * cb' = 2 bytes: the istd alone
      Put(page, papx + 2, runs[first + i].istd, 2);
    } else {
      page[papx] = 2;  // 2 * cb - 1 = 3 bytes: the istd and one byte of sprms
      Put(page, papx + 1, runs[first + i].istd, 2);
    }
  }
  page[kPageBytes - 1] = static_cast<std::uint8_t>(count);
  return page;
}

}  // namespace

void TWordStreams::PutU16(std::vector<std::uint8_t>& stream, std::size_t offset, std::uint16_t value) {
  Put(stream, offset, value, 2);
}

void TWordStreams::PutU32(std::vector<std::uint8_t>& stream, std::size_t offset, std::uint32_t value) {
  Put(stream, offset, value, 4);
}

std::unique_ptr<MemoryStorage> TWordStreams::Storage(std::uint64_t failFrom) const {
  auto storage = std::make_unique<MemoryStorage>();
  storage->AddStream(u"WordDocument", wordDocument, failFrom).AddStream(tableName, table);
  return storage;
}

std::vector<std::uint8_t> TWordStreams::CompoundFile() const {
  TCompoundFileWriter writer;
  writer.AddStream(u"WordDocument", wordDocument);
  writer.AddStream(tableName, table);
  return writer.Bytes();
}

TWordDocumentBuilder& TWordDocumentBuilder::Piece8(std::string windows1252) {
  pieces_.push_back({std::vector<std::uint8_t>(windows1252.begin(), windows1252.end()), true});
  return *this;
}

TWordDocumentBuilder& TWordDocumentBuilder::Piece16(std::u16string text) {
  TPiece piece{{}, false};
  for (const char16_t unit : text) Append(piece.bytes, unit, 2);
  pieces_.push_back(std::move(piece));
  return *this;
}

TWordDocumentBuilder& TWordDocumentBuilder::ParagraphStyles(std::vector<std::uint16_t> istds) {
  istds_ = std::move(istds);
  return *this;
}

TWordDocumentBuilder& TWordDocumentBuilder::Styles(std::vector<std::uint16_t> stis) {
  stis_ = std::move(stis);
  return *this;
}

TWordStreams TWordDocumentBuilder::Build() const {
  TWordStreams out;
  out.tableName = table1_ ? u"1Table" : u"0Table";
  std::vector<std::uint8_t>& doc = out.wordDocument;
  std::vector<std::uint8_t>& table = out.table;

  // The text, piece after piece, and a run of properties for each paragraph mark in it.
  doc.assign(kTextStart, 0);
  out.textOffset = kTextStart;
  std::vector<std::uint32_t> pieceFcs;
  std::vector<std::uint32_t> cps{0};
  std::vector<TRun> runs;
  std::uint32_t runStart = kTextStart;
  for (const TPiece& piece : pieces_) {
    pieceFcs.push_back(static_cast<std::uint32_t>(doc.size()));
    const std::size_t unit = piece.compressed ? 1 : 2;
    for (std::size_t at = 0; at < piece.bytes.size(); at += unit) {
      const std::uint16_t character =
          piece.compressed ? piece.bytes[at] : static_cast<std::uint16_t>(piece.bytes[at] | piece.bytes[at + 1] << 8);
      if (character == 0x0D || character == 0x07) {
        const auto end = static_cast<std::uint32_t>(doc.size() + at + unit);
        runs.push_back({runStart, end, runs.size() < istds_.size() ? istds_[runs.size()] : std::uint16_t{0}});
        runStart = end;
      }
    }
    doc.insert(doc.end(), piece.bytes.begin(), piece.bytes.end());
    cps.push_back(static_cast<std::uint32_t>(cps.back() + piece.bytes.size() / unit));
  }

  // The pages of paragraph properties, each on a 512-byte boundary.
  doc.resize((doc.size() + kPageBytes - 1) / kPageBytes * kPageBytes, 0);
  out.firstPageOffset = doc.size();
  std::vector<std::uint32_t> binFcs;
  std::vector<std::uint32_t> binPages;
  for (std::size_t first = 0; first < runs.size(); first += kRunsPerPage) {
    const std::size_t count = std::min(kRunsPerPage, runs.size() - first);
    binFcs.push_back(runs[first].start);
    binPages.push_back(static_cast<std::uint32_t>(doc.size() / kPageBytes));
    const std::vector<std::uint8_t> page = PropertyPage(runs, first, count);
    doc.insert(doc.end(), page.begin(), page.end());
  }
  if (!runs.empty()) binFcs.push_back(runs.back().end);

  // The stylesheet: LPStshi with only the Stshif, then one LPStd of a bare StdfBase per style.
  out.stylesheetOffset = table.size();
  Append(table, 18, 2);  // cbStshi
  Append(table, stis_.size(), 2);
  Append(table, 10, 2);  // cbSTDBaseInFile
  table.resize(table.size() + 14, 0);
  for (const std::uint16_t sti : stis_) {
    if (sti == kEmptyStyleSlot) {
      Append(table, 0, 2);
      continue;
    }
    Append(table, 10, 2);
    Append(table, sti, 2);
    table.resize(table.size() + 8, 0);
  }
  const std::size_t stylesheetBytes = table.size() - out.stylesheetOffset;

  out.binTableOffset = table.size();
  for (const std::uint32_t fc : binFcs) Append(table, fc, 4);
  for (const std::uint32_t page : binPages) Append(table, page, 4);
  const std::size_t binTableBytes = table.size() - out.binTableOffset;

  out.clxOffset = table.size();
  for (int i = 0; i < prcCount_; ++i) {
    Append(table, 0x01, 1);
    Append(table, 3, 2);
    Append(table, 0x2403, 2);  // sprmPJc80, centred
    Append(table, 1, 1);
  }
  Append(table, 0x02, 1);
  Append(table, 4 + 12 * pieces_.size(), 4);
  out.pieceTableOffset = table.size();
  for (const std::uint32_t cp : cps) Append(table, cp, 4);
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Append(table, 0, 2);
    Append(table, pieces_[i].compressed ? (pieceFcs[i] * 2) | 0x40000000u : pieceFcs[i], 4);
    Append(table, 0, 2);
  }
  const std::size_t clxBytes = table.size() - out.clxOffset;

  // The FIB: FibBase, 14 values of FibRgW97, 22 of FibRgLw97, 93 pairs of FibRgFcLcb97.
  Put(doc, 0, 0xA5EC, 2);
  Put(doc, 2, nFib_, 2);
  Put(doc, out.flagsOffset, (table1_ ? 0x0200u : 0u) | (encrypted_ ? 0x0100u : 0u), 2);
  Put(doc, 32, 14, 2);
  const std::size_t longs = 34 + 28;
  Put(doc, longs, 22, 2);
  Put(doc, longs + 2 + 3 * 4, ccpText_ >= 0 ? static_cast<std::uint64_t>(ccpText_) : cps.back(), 4);
  const std::size_t pairs = longs + 2 + 22 * 4;
  Put(doc, pairs, kPairCount, 2);
  const auto pair = [&](std::size_t index, std::size_t fc, std::size_t lcb) {
    Put(doc, pairs + 2 + index * 8, fc, 4);
    Put(doc, pairs + 2 + index * 8 + 4, lcb, 4);
  };
  pair(1, out.stylesheetOffset, stylesheetBytes);
  pair(13, out.binTableOffset, binTableBytes);
  pair(33, out.clxOffset, clxBytes);
  return out;
}

}  // namespace quorvane::test
