#include "legacy/excel_heading.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "legacy/biff_records.h"
#include "legacy/biff_strings.h"
#include "platform/little_endian.h"
#include "platform/sheet_title.h"

namespace quorvane {
namespace {

// Record types ([MS-XLS] 2.3).
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
// BOF's version of BIFF8, and its substream type of the workbook globals.
constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
// A formula's cached result is no number when its last two bytes are 0xFFFF; its first byte then
// says which kind: 0 a string (a STRING record follows), 3 the empty string ([MS-XLS] 2.5.133).
constexpr std::size_t kFormulaValueAt = 6;
constexpr std::uint8_t kStringResult = 0;
constexpr std::uint8_t kEmptyStringResult = 3;
// BOUNDSHEET's hsState: 0 visible, 1 hidden, 2 very hidden ([MS-XLS] 2.4.28).
constexpr std::uint8_t kSheetStateMask = 0x03;

constexpr std::u16string_view kWorkbookStreamName = u"Workbook";

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

struct TSheetEntry {
  std::string name;
  std::uint32_t streamOffset = 0;  // of its BOF
};

struct TGlobals {
  std::optional<TSheetEntry> sheet;
  std::optional<TBiffRecord> sst;
};

// The globals substream from its BOF: the first visible sheet and the SST, as far as its records
// go (to its EOF, or to the first that does not fit). nullopt when it is no BIFF8 workbook or is
// encrypted.
std::optional<TGlobals> ReadGlobals(TBiffRecords& records) {
  std::optional<TBiffRecord> bof = records.At(0);
  if (!bof || bof->type != kBof || LittleEndianAt<std::uint16_t>(bof->body, 0) != kBiff8Version ||
      LittleEndianAt<std::uint16_t>(bof->body, 2) != kGlobalsSubstream)
    return std::nullopt;
  TGlobals globals;
  // Only the bodies of the records looked at are read: the SST and its CONTINUE records are most
  // of a workbook's globals. Excel writes the SST after the BOUNDSHEET records.
  for (std::uint64_t at = bof->End(); !(globals.sheet && globals.sst);) {
    std::optional<TBiffRecord> record = records.At(at, false);
    if (!record) break;
    at = record->End();
    if (record->type == kEof) break;
    if (record->type == kFilePass) return std::nullopt;
    const bool wanted = record->type == kSst || (record->type == kBoundSheet && !globals.sheet);
    if (!wanted || !records.ReadBody(*record)) continue;
    const std::span<const std::uint8_t> body(record->body);
    if (record->type == kSst) {
      globals.sst = std::move(record);
    } else if (record->type == kBoundSheet && !globals.sheet) {
      const auto offset = LittleEndianAt<std::uint32_t>(body, 0);
      const auto state = LittleEndianAt<std::uint8_t>(body, 4);
      auto name = BiffString(body, 6, true);
      if (offset && state && name && (*state & kSheetStateMask) == 0)
        globals.sheet = TSheetEntry{std::move(*name), *offset};
    }
  }
  return globals;
}

// A cell record's row and column, from 1.
struct TCellPlace {
  std::uint32_t row;
  std::uint32_t column;
};

std::optional<TCellPlace> PlaceOf(std::span<const std::uint8_t> body) {
  const auto row = LittleEndianAt<std::uint16_t>(body, 0);
  const auto column = LittleEndianAt<std::uint16_t>(body, 2);
  if (!row || !column) return std::nullopt;
  return TCellPlace{std::uint32_t{*row} + 1, std::uint32_t{*column} + 1};
}

class TSheetCells {
 public:
  TSheetCells(TBiffRecords& records, const std::optional<TBiffRecord>& sst) : records_(records), sst_(sst) {}

  // Takes the cells of the sheet substream from its BOF at `offset` until a row past the title
  // row starts, its EOF, or a record that does not fit.
  void Read(std::uint64_t offset) {
    std::optional<TBiffRecord> bof = records_.At(offset);
    if (!bof || bof->type != kBof) return;
    for (std::uint64_t at = bof->End();;) {
      const std::optional<TBiffRecord> record = records_.At(at);
      if (!record || record->type == kEof || record->type == kBof) break;
      at = record->End();
      if (!Take(*record)) break;
    }
    TakePendingFormula(TCellKind::Other, {});
  }

  // The title cell's text, its shared string looked up; nullopt for none.
  std::optional<std::string> TitleText() {
    const TSheetCell* cell = finder_.TitleCell();
    if (cell == nullptr) return std::nullopt;
    if (cell->kind == TCellKind::Text) return cell->text;
    if (!sst_) return std::nullopt;
    return BiffSharedString(records_, *sst_, static_cast<std::uint32_t>(std::stoul(cell->text)));
  }

 private:
  // False once no later record can change the title row.
  bool Take(const TBiffRecord& record) {
    const std::span<const std::uint8_t> body(record.body);
    if (record.type == kString) {
      TakePendingFormula(TCellKind::Text, BiffString(body, 0, false).value_or(""));
      return true;
    }
    const bool cell = record.type == kLabelSst || record.type == kLabel || record.type == kRString ||
                      record.type == kNumber || record.type == kRk || record.type == kMulRk ||
                      record.type == kBoolErr || record.type == kFormula;
    if (!cell) return true;
    const std::optional<TCellPlace> place = PlaceOf(body);
    if (!place) return true;
    TakePendingFormula(TCellKind::Other, {});
    if (finder_.Past(place->row)) return false;
    if (record.type == kLabelSst) {
      if (const auto index = LittleEndianAt<std::uint32_t>(body, 6))
        finder_.Take({place->row, place->column, TCellKind::SharedText, std::to_string(*index)});
    } else if (record.type == kLabel || record.type == kRString) {
      finder_.Take({place->row, place->column, TCellKind::Text, BiffString(body, 6, false).value_or("")});
    } else if (record.type == kFormula) {
      TakeFormula(*place, body);
    } else if (record.type == kMulRk) {
      // rw, colFirst, 6 bytes per cell, colLast.
      finder_.Take({place->row, place->column, TCellKind::Other, {}});
      const auto last = LittleEndianAt<std::uint16_t>(body, body.size() >= 2 ? body.size() - 2 : 0);
      const std::uint32_t end = last ? std::min<std::uint32_t>(std::uint32_t{*last} + 1, kMaxTitleColumn) : 0;
      for (std::uint32_t column = place->column + 1; column <= end; ++column)
        finder_.Take({place->row, column, TCellKind::Other, {}});
    } else {
      finder_.Take({place->row, place->column, TCellKind::Other, {}});
    }
    return true;
  }

  void TakeFormula(TCellPlace place, std::span<const std::uint8_t> body) {
    const auto marker = LittleEndianAt<std::uint16_t>(body, 6 + kFormulaValueAt);
    const auto kind = LittleEndianAt<std::uint8_t>(body, 6);
    if (!marker || !kind) return;
    if (*marker != 0xFFFF) return finder_.Take({place.row, place.column, TCellKind::Other, {}});
    // The empty string is a string all the same, as an empty shared string is.
    if (*kind == kEmptyStringResult) return finder_.Take({place.row, place.column, TCellKind::Text, {}});
    if (*kind == kStringResult) {
      pendingFormula_ = place;  // its text is the STRING record that follows
      return;
    }
    finder_.Take({place.row, place.column, TCellKind::Other, {}});
  }

  void TakePendingFormula(TCellKind kind, std::string text) {
    if (!pendingFormula_) return;
    finder_.Take({pendingFormula_->row, pendingFormula_->column, kind, std::move(text)});
    pendingFormula_.reset();
  }

  TBiffRecords& records_;
  const std::optional<TBiffRecord>& sst_;
  TTitleRowFinder finder_;
  std::optional<TCellPlace> pendingFormula_;
};

}  // namespace

std::string ReadExcelStreamHeading(TStorageStream& workbook) {
  TBiffRecords records(workbook);
  const std::optional<TGlobals> globals = ReadGlobals(records);
  if (!globals || !globals->sheet) return "";
  TSheetCells cells(records, globals->sst);
  cells.Read(globals->sheet->streamOffset);
  const std::optional<std::string> title = cells.TitleText();
  return SheetHeading(title ? &*title : nullptr, globals->sheet->name);
}

std::string ReadExcelHeading(TRootStorage& storage) {
  // Compound-file names compare without case ([MS-CFB] 2.6.4): some producers write "WORKBOOK".
  for (const TStorageElement& element : storage.Elements()) {
    if (element.type != TElementType::Stream || !EqualsIgnoringAsciiCase(element.name, kWorkbookStreamName)) continue;
    const std::unique_ptr<TStorageStream> workbook = storage.OpenStream(element.name);
    return workbook ? ReadExcelStreamHeading(*workbook) : "";
  }
  return "";
}

}  // namespace quorvane
