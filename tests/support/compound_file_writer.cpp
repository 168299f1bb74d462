/*
 * Builds a compound file image in memory from a tree of storages and streams. Elements are
 * collected first; Build then counts the sectors, hands them out in a fixed order and writes the
 * tables, the stream data, the directory and finally the header. The resulting TCompoundFile keeps
 * its sector lists next to the bytes, and its setters find their target through them, so single
 * fields can still be changed in the finished image. Build uses the same setters, which is why the
 * lists and the byte buffer must be filled before it writes an entry.
 */
#include "tests/support/compound_file_writer.h"

#include <algorithm>
#include <stdexcept>

namespace quorvane {
namespace {

constexpr std::uint32_t kHeaderSize = 512;
constexpr std::uint32_t kEntrySize = 128;
constexpr std::uint32_t kMiniSectorSize = 64;
// The limit is exclusive: a stream of 4,095 bytes goes to the mini stream, one of 4,096 gets
// regular sectors.
constexpr std::uint32_t kMiniStreamCutoff = 4096;
// The header has room for this many FAT sector numbers. Further ones go to DIFAT sectors.
constexpr std::uint32_t kHeaderDifatSlots = 109;
// The name field holds 32 units, one of them the closing zero.
constexpr std::uint32_t kMaxNameUnits = 31;

// Rounds up, so 65 bytes in units of 64 need 2, and 0 bytes need 0. The unit must not be zero.
std::uint32_t CeilDiv(std::uint64_t value, std::uint64_t unit) {
  return static_cast<std::uint32_t>((value + unit - 1) / unit);
}

// The order siblings keep in a directory tree: shorter names first, then by upper-cased units.
bool SiblingLess(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  // Folds ASCII letters only; other units compare by their plain value.
  auto upper = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return upper(a[i]) < upper(b[i]);
  }
  // Equal names must not count as less in either direction, or std::sort would lack a valid
  // ordering.
  return false;
}

// Sectors handed out in order, each chain linked in the FAT (or mini FAT) as it is allocated.
class TAllocator {
 public:
  // Returns consecutive sector numbers, which lets the data of a chain be copied in one piece.
  // With 5 sectors already in the table, a count of 3 returns 5, 6, 7 and stores 6, 7 and the end
  // mark. A nonzero markEach is stored in place of the links, as FAT and DIFAT sectors need. A
  // count of 0 returns an empty chain, on which front() must not be called.
  std::vector<std::uint32_t> Chain(std::uint32_t count, std::uint32_t markEach = 0) {
    std::vector<std::uint32_t> chain;
    for (std::uint32_t i = 0; i < count; ++i) {
      const auto sector = static_cast<std::uint32_t>(table.size());
      chain.push_back(sector);
      table.push_back(markEach != 0 ? markEach : (i + 1 < count ? sector + 1 : kCfbEndOfChain));
    }
    return chain;
  }
  // Indexed by sector number, so its size is also the next number to hand out.
  std::vector<std::uint32_t> table;
};

}  // namespace

// The header takes up a full sector, even where sectors have 4,096 bytes, hence the + 1. Widening
// comes first so the product cannot overflow 32 bits.
std::uint64_t TCompoundFile::SectorOffset(std::uint32_t sector) const {
  return (std::uint64_t{sector} + 1) * sectorSize;
}

// Goes through the list of directory sectors. With 512-byte sectors there are 4 entries in each,
// so id 5 is the second entry of the second one. An id beyond the directory makes at() throw.
std::uint64_t TCompoundFile::DirectoryEntryOffset(std::uint32_t id) const {
  const std::uint32_t perSector = sectorSize / kEntrySize;
  return SectorOffset(directorySectors.at(id / perSector)) + (id % perSector) * kEntrySize;
}

// The wider setters end up here, so a write outside the image throws std::out_of_range instead of
// enlarging it.
void TCompoundFile::PutU8(std::uint64_t offset, std::uint8_t value) { bytes.at(offset) = value; }

// Shifting out the low byte first gives little-endian bytes whatever the host's own order.
void TCompoundFile::PutU16(std::uint64_t offset, std::uint16_t value) {
  for (int i = 0; i < 2; ++i) PutU8(offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

void TCompoundFile::PutU32(std::uint64_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) PutU8(offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

void TCompoundFile::PutU64(std::uint64_t offset, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) PutU8(offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

// With 512-byte sectors a FAT sector holds 128 entries, so the entry for sector 130 is slot 2 of
// the second FAT sector.
void TCompoundFile::SetFatEntry(std::uint32_t sector, std::uint32_t next) {
  const std::uint32_t perSector = sectorSize / 4;
  PutU32(SectorOffset(fatSectors.at(sector / perSector)) + (sector % perSector) * 4, next);
}

// Takes the number of a mini sector, not of a file sector. It throws when the image has no mini
// FAT.
void TCompoundFile::SetMiniFatEntry(std::uint32_t miniSector, std::uint32_t next) {
  const std::uint32_t perSector = sectorSize / 4;
  PutU32(SectorOffset(miniFatSectors.at(miniSector / perSector)) + (miniSector % perSector) * 4, next);
}

void TCompoundFile::SetLinks(std::uint32_t id, std::uint32_t left, std::uint32_t right, std::uint32_t child) {
  PutU32(DirectoryEntryOffset(id) + 68, left);
  PutU32(DirectoryEntryOffset(id) + 72, right);
  PutU32(DirectoryEntryOffset(id) + 76, child);
}

void TCompoundFile::SetEntryType(std::uint32_t id, std::uint8_t type) { PutU8(DirectoryEntryOffset(id) + 66, type); }

// Changes just the recorded size. The data and its chain stay as they are, so the two can be made
// to disagree.
void TCompoundFile::SetEntrySize(std::uint32_t id, std::uint64_t size) { PutU64(DirectoryEntryOffset(id) + 120, size); }

// The number counts mini sectors for a stream below the cutoff and regular sectors otherwise.
void TCompoundFile::SetEntryStart(std::uint32_t id, std::uint32_t sector) {
  PutU32(DirectoryEntryOffset(id) + 116, sector);
}

TCompoundFileWriter::TCompoundFileWriter(std::uint16_t version) : version_(version) {
  if (version != 3 && version != 4) throw std::invalid_argument("compound file version is 3 or 4");
  // The root must be the first entry: id 0 stands for it throughout Build.
  entries_.push_back({u"Root Entry", kCfbRoot, {}, {}});
}

std::uint32_t TCompoundFileWriter::AddStream(const std::u16string& name, std::vector<std::uint8_t> data,
                                             std::uint32_t parent) {
  return Add(name, kCfbStream, std::move(data), parent);
}

std::uint32_t TCompoundFileWriter::AddStorage(const std::u16string& name, std::uint32_t parent) {
  return Add(name, kCfbStorage, {}, parent);
}

std::uint32_t TCompoundFileWriter::Add(const std::u16string& name, std::uint8_t type, std::vector<std::uint8_t> data,
                                       std::uint32_t parent) {
  if (name.size() > kMaxNameUnits) throw std::invalid_argument("element names hold at most 31 units");
  // The range test has to come first, as the second test indexes with parent.
  if (parent >= entries_.size() || entries_[parent].type == kCfbStream) {
    throw std::invalid_argument("the parent must be the root or a storage");
  }
  const auto id = static_cast<std::uint32_t>(entries_.size());
  // The push may move the entries, so the parent is looked up again by index afterwards. The id is
  // both the position in entries_ and the directory slot.
  entries_.push_back({name, type, std::move(data), {}});
  entries_[parent].children.push_back(id);
  return id;
}

TCompoundFile TCompoundFileWriter::Build() const {
  TCompoundFile file;
  file.sectorSize = version_ == 3 ? 512 : 4096;
  const std::uint32_t ss = file.sectorSize;
  const std::uint32_t perFatSector = ss / 4;
  const auto entryCount = static_cast<std::uint32_t>(entries_.size());

  // The mini stream: every small stream, each padded to whole mini sectors.
  TAllocator mini;
  // Empty streams and storages get no sectors and keep these defaults.
  file.startSector.assign(entryCount, kCfbEndOfChain);
  file.inMiniStream.assign(entryCount, false);
  std::vector<std::uint8_t> miniStream;
  for (std::uint32_t id = 1; id < entryCount; ++id) {
    const auto& data = entries_[id].data;
    if (entries_[id].type != kCfbStream || data.empty() || data.size() >= kMiniStreamCutoff) continue;
    file.startSector[id] = mini.Chain(CeilDiv(data.size(), kMiniSectorSize)).front();
    file.inMiniStream[id] = true;
    miniStream.insert(miniStream.end(), data.begin(), data.end());
    // Pads with zeros up to the sectors allocated so far, so the next stream starts where its
    // chain says. A stream of 100 bytes takes 2 mini sectors, or 128 bytes.
    miniStream.resize(mini.table.size() * kMiniSectorSize);
  }

  // Regular sectors: FAT, DIFAT, directory, mini FAT, mini stream, then the large streams.
  const std::uint32_t directoryCount = CeilDiv(entryCount * kEntrySize, ss);
  const std::uint32_t miniFatCount = CeilDiv(mini.table.size() * 4, ss);
  const std::uint32_t miniStreamCount = CeilDiv(miniStream.size(), ss);
  std::uint32_t dataCount = directoryCount + miniFatCount + miniStreamCount;
  for (const auto& entry : entries_) {
    if (entry.data.size() >= kMiniStreamCutoff) dataCount += CeilDiv(entry.data.size(), ss);
  }
  std::uint32_t fatCount = 0;
  std::uint32_t difatCount = 0;
  // The FAT also has to map its own sectors and the DIFAT's, so the counts are recomputed until
  // they stop changing. With 128 entries a sector and 128 data sectors, the need goes from 1 to 2,
  // as 129 entries do not fit in one, and then stays at 2.
  for (;;) {
    const std::uint32_t need = CeilDiv(dataCount + fatCount + difatCount, perFatSector);
    // One slot of each DIFAT sector is taken by the link to the next.
    const std::uint32_t needDifat = need > kHeaderDifatSlots ? CeilDiv(need - kHeaderDifatSlots, perFatSector - 1) : 0;
    if (need == fatCount && needDifat == difatCount) break;
    fatCount = need;
    difatCount = needDifat;
  }

  TAllocator fat;
  // The order of these calls fixes the layout, and the number of sectors handed out must equal the
  // counts above, from which the image size is computed.
  file.fatSectors = fat.Chain(fatCount, kCfbFatSector);
  file.difatSectors = fat.Chain(difatCount, kCfbDifatSector);
  file.directorySectors = fat.Chain(directoryCount);
  file.miniFatSectors = fat.Chain(miniFatCount);
  file.miniStreamSectors = fat.Chain(miniStreamCount);
  for (std::uint32_t id = 1; id < entryCount; ++id) {
    const auto& data = entries_[id].data;
    if (data.size() >= kMiniStreamCutoff) file.startSector[id] = fat.Chain(CeilDiv(data.size(), ss)).front();
  }
  // Fills the last FAT sector with free marks. The loop above made the FAT large enough, so this
  // resize never cuts off entries.
  fat.table.resize(std::size_t{fatCount} * perFatSector, kCfbFreeSector);
  mini.table.resize(std::size_t{miniFatCount} * perFatSector, kCfbFreeSector);

  // Must precede the writes below, which do not grow the buffer. The zero fill also supplies the
  // padding after stream data and names.
  file.bytes.assign(ss + std::size_t{dataCount + fatCount + difatCount} * ss, 0);
  auto putTable = [&](const std::vector<std::uint32_t>& table, const std::vector<std::uint32_t>& sectors) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      file.PutU32(file.SectorOffset(sectors[i / perFatSector]) + (i % perFatSector) * 4, table[i]);
    }
  };
  putTable(fat.table, file.fatSectors);
  putTable(mini.table, file.miniFatSectors);
  auto putBytes = [&](const std::vector<std::uint8_t>& data, std::uint32_t first) {
    // One copy is enough because a chain's sectors lie next to each other.
    std::copy(data.begin(), data.end(), file.bytes.begin() + static_cast<std::ptrdiff_t>(file.SectorOffset(first)));
  };
  if (!miniStream.empty()) putBytes(miniStream, file.miniStreamSectors.front());
  for (std::uint32_t id = 1; id < entryCount; ++id) {
    if (entries_[id].data.size() >= kMiniStreamCutoff) putBytes(entries_[id].data, file.startSector[id]);
  }

  // DIFAT sectors: the FAT sector numbers after the header's 109, the last slot links onwards.
  for (std::uint32_t i = 0; i < difatCount; ++i) {
    const std::uint64_t base = file.SectorOffset(file.difatSectors[i]);
    for (std::uint32_t slot = 0; slot + 1 < perFatSector; ++slot) {
      // With 128 slots a sector, the first DIFAT sector starts at index 109 and the second at 109
      // + 127 = 236.
      const std::uint64_t index = kHeaderDifatSlots + std::uint64_t{i} * (perFatSector - 1) + slot;
      file.PutU32(base + slot * 4, index < fatCount ? file.fatSectors[index] : kCfbFreeSector);
    }
    file.PutU32(base + ss - 4, i + 1 < difatCount ? file.difatSectors[i + 1] : kCfbEndOfChain);
  }

  // Directory: unused slots first, then every entry with its siblings as a balanced tree.
  for (std::uint32_t id = 0; id < directoryCount * (ss / kEntrySize); ++id) {
    // A link left at zero would point to entry 0, the root.
    file.SetLinks(id, kCfbNoEntry, kCfbNoEntry, kCfbNoEntry);
  }
  // The root's start and size describe the mini stream, so this has to be set before the loop
  // writes entry 0.
  file.startSector[0] = miniStream.empty() ? kCfbEndOfChain : file.miniStreamSectors.front();
  for (std::uint32_t id = 0; id < entryCount; ++id) {
    const Entry& entry = entries_[id];
    const std::uint64_t at = file.DirectoryEntryOffset(id);
    for (std::size_t i = 0; i < entry.name.size(); ++i) file.PutU16(at + 2 * i, entry.name[i]);
    // The length is in bytes and includes the closing zero: "Root Entry" has 10 units and gives
    // 22.
    file.PutU16(at + 64, static_cast<std::uint16_t>(2 * (entry.name.size() + 1)));
    file.SetEntryType(id, entry.type);
    file.PutU8(at + 67, 1);  // black
    file.SetEntryStart(id, entry.type == kCfbStorage ? 0 : file.startSector[id]);
    file.SetEntrySize(id, id == 0 ? miniStream.size() : entry.data.size());

    std::vector<std::uint32_t> sorted = entry.children;
    std::sort(sorted.begin(), sorted.end(),
              [&](std::uint32_t a, std::uint32_t b) { return SiblingLess(entries_[a].name, entries_[b].name); });
    // Returns the subtree root of sorted[lo, hi) and links its halves below it.
    auto link = [&](auto& self, std::size_t lo, std::size_t hi) -> std::uint32_t {
      if (lo >= hi) return kCfbNoEntry;
      const std::size_t mid = lo + (hi - lo) / 2;
      const std::uint32_t left = self(self, lo, mid);
      const std::uint32_t right = self(self, mid + 1, hi);
      // Writes only the two sibling links; the child link of that entry is set in its own turn of
      // the outer loop.
      file.PutU32(file.DirectoryEntryOffset(sorted[mid]) + 68, left);
      file.PutU32(file.DirectoryEntryOffset(sorted[mid]) + 72, right);
      return sorted[mid];
    };
    file.PutU32(at + 76, link(link, 0, sorted.size()));
  }

  // Header.
  static constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(std::begin(kSignature), std::end(kSignature), file.bytes.begin());
  file.PutU16(24, 0x003E);
  file.PutU16(26, version_);
  file.PutU16(28, 0xFFFE);
  // Sector sizes are stored as powers of two: 2^9 = 512, 2^12 = 4,096, and below 2^6 = 64 for mini
  // sectors.
  file.PutU16(30, version_ == 3 ? 9 : 12);
  file.PutU16(32, 6);
  // Version 3 files leave the directory sector count at zero.
  file.PutU32(40, version_ == 3 ? 0 : directoryCount);
  file.PutU32(44, fatCount);
  file.PutU32(48, file.directorySectors.front());
  file.PutU32(56, kMiniStreamCutoff);
  // Without a mini FAT the list is empty and front() would be undefined, so the end mark is
  // written instead.
  file.PutU32(60, miniFatCount ? file.miniFatSectors.front() : kCfbEndOfChain);
  file.PutU32(64, miniFatCount);
  file.PutU32(68, difatCount ? file.difatSectors.front() : kCfbEndOfChain);
  file.PutU32(72, difatCount);
  for (std::uint32_t slot = 0; slot < kHeaderDifatSlots; ++slot) {
    file.PutU32(76 + slot * 4, slot < fatCount ? file.fatSectors[slot] : kCfbFreeSector);
  }
  static_assert(76 + kHeaderDifatSlots * 4 == kHeaderSize);
  return file;
}

}  // namespace quorvane
