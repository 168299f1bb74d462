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
  for (int i = 0; i < bytes; ++i)
    stream[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Append(std::vector<std::uint8_t>& stream, std::uint64_t value, int bytes) {
  Put(stream, stream.size(), value, bytes);
}

// A run of properties: the bytes [start, end) of the WordDocument stream, a paragraph ending with
// its mark (`property` its istd) or characters (`property` 1 when they are deleted).
struct TRun {
  std::uint32_t start;
  std::uint32_t end;
  std::uint16_t property;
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
      Put(page, papx + 2, runs[first + i].property, 2);
    } else {
      page[papx] = 2;  // 2 * cb - 1 = 3 bytes: the istd and one byte of sprms
      Put(page, papx + 1, runs[first + i].property, 2);
    }
  }
  page[kPageBytes - 1] = static_cast<std::uint8_t>(count);
  return page;
}

// A page of character properties for the runs [first, first + count): each deleted one points to a
// Chpx holding sprmCFRMarkDel on, the others to none.
std::vector<std::uint8_t> CharacterPage(const std::vector<TRun>& runs, std::size_t first, std::size_t count) {
  std::vector<std::uint8_t> page(kPageBytes, 0);
  for (std::size_t i = 0; i < count; ++i) Put(page, i * 4, runs[first + i].start, 4);
  Put(page, count * 4, runs[first + count - 1].end, 4);
  constexpr std::size_t kChpx = 500;
  page[kChpx] = 3;  // cb, then the Prl: sprmCFRMarkDel, 1
  Put(page, kChpx + 1, 0x0800, 2);
  page[kChpx + 3] = 1;
  for (std::size_t i = 0; i < count; ++i) {
    if (runs[first + i].property != 0) page[(count + 1) * 4 + i] = kChpx / 2;
  }
  page[kPageBytes - 1] = static_cast<std::uint8_t>(count);
  return page;
}

// Appends pages of `runs`, made by `makePage`, to the stream, and their bin table to `table`.
template <typename MakePage>
void AppendPages(std::vector<std::uint8_t>& doc, std::vector<std::uint8_t>& table, const std::vector<TRun>& runs,
                 MakePage makePage) {
  std::vector<std::uint32_t> pages;
  for (std::size_t first = 0; first < runs.size(); first += kRunsPerPage) {
    const std::size_t count = std::min(kRunsPerPage, runs.size() - first);
    Append(table, runs[first].start, 4);
    pages.push_back(static_cast<std::uint32_t>(doc.size() / kPageBytes));
    const std::vector<std::uint8_t> page = makePage(runs, first, count);
    doc.insert(doc.end(), page.begin(), page.end());
  }
  if (!runs.empty()) Append(table, runs.back().end, 4);
  for (const std::uint32_t page : pages) Append(table, page, 4);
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

TWordDocumentBuilder& TWordDocumentBuilder::Deleted(std::uint32_t cpStart, std::uint32_t cpEnd) {
  deleted_.emplace_back(cpStart, cpEnd);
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
  std::vector<TRun> characterRuns;
  std::uint32_t runStart = kTextStart;
  std::uint32_t cp = 0;
  for (const TPiece& piece : pieces_) {
    pieceFcs.push_back(static_cast<std::uint32_t>(doc.size()));
    const std::size_t unit = piece.compressed ? 1 : 2;
    for (std::size_t at = 0; at < piece.bytes.size(); at += unit) {
      const std::uint16_t character =
          piece.compressed ? piece.bytes[at] : static_cast<std::uint16_t>(piece.bytes[at] | piece.bytes[at + 1] << 8);
      const std::uint32_t fc = static_cast<std::uint32_t>(doc.size() + at);
      bool deleted = false;
      for (const auto& [start, end] : deleted_) deleted = deleted || (cp >= start && cp < end);
      ++cp;
      if (characterRuns.empty() || characterRuns.back().property != deleted) {
        characterRuns.push_back({fc, fc, static_cast<std::uint16_t>(deleted)});
      }
      characterRuns.back().end = static_cast<std::uint32_t>(fc + unit);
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
  std::vector<std::uint8_t> paragraphBins;
  AppendPages(doc, paragraphBins, runs, PropertyPage);
  std::vector<std::uint8_t> characterBins;
  AppendPages(doc, characterBins, characterRuns, CharacterPage);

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
  table.insert(table.end(), paragraphBins.begin(), paragraphBins.end());
  const std::size_t characterBinsOffset = table.size();
  table.insert(table.end(), characterBins.begin(), characterBins.end());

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
  pair(12, characterBinsOffset, characterBins.size());
  pair(13, out.binTableOffset, paragraphBins.size());
  pair(33, out.clxOffset, clxBytes);
  return out;
}

}  // namespace quorvane::test
