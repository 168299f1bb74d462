#pragma once
// Writes compound files byte by byte for tests: streams in the mini stream (under 4096 bytes) or in
// regular sectors, nested storages, 512- or 4096-byte sectors, and DIFAT sectors once the FAT needs
// more than the header's 109 slots. The built file knows where everything went, so a test can break
// exactly one thing (a FAT loop, a directory cycle, a bad sector shift, a size too large, ...).
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// Special sector numbers and the "no entry" link of the format.
inline constexpr std::uint32_t kCfbFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kCfbEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kCfbFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kCfbDifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t kCfbNoEntry = 0xFFFFFFFF;

// Directory entry types as stored.
inline constexpr std::uint8_t kCfbUnused = 0;
inline constexpr std::uint8_t kCfbStorage = 1;
inline constexpr std::uint8_t kCfbStream = 2;
inline constexpr std::uint8_t kCfbRoot = 5;

// A built file plus its layout. The setters patch `bytes` in place.
struct TCompoundFile {
  std::vector<std::uint8_t> bytes;
  std::uint32_t sectorSize = 512;
  std::vector<std::uint32_t> fatSectors;        // in FAT order
  std::vector<std::uint32_t> difatSectors;      // in chain order
  std::vector<std::uint32_t> directorySectors;  // in chain order
  std::vector<std::uint32_t> miniFatSectors;
  std::vector<std::uint32_t> miniStreamSectors;
  // Per directory entry id: the first sector (a mini sector for streams in the mini stream).
  std::vector<std::uint32_t> startSector;
  std::vector<bool> inMiniStream;

  std::uint64_t SectorOffset(std::uint32_t sector) const;
  std::uint64_t DirectoryEntryOffset(std::uint32_t id) const;

  void PutU8(std::uint64_t offset, std::uint8_t value);
  void PutU16(std::uint64_t offset, std::uint16_t value);
  void PutU32(std::uint64_t offset, std::uint32_t value);
  void PutU64(std::uint64_t offset, std::uint64_t value);

  void SetFatEntry(std::uint32_t sector, std::uint32_t next);
  void SetMiniFatEntry(std::uint32_t miniSector, std::uint32_t next);
  void SetLinks(std::uint32_t id, std::uint32_t left, std::uint32_t right, std::uint32_t child);
  void SetEntryType(std::uint32_t id, std::uint8_t type);
  void SetEntrySize(std::uint32_t id, std::uint64_t size);
  void SetEntryStart(std::uint32_t id, std::uint32_t sector);
};

class TCompoundFileWriter {
 public:
  static constexpr std::uint32_t kRoot = 0;

  // version 3 gives 512-byte sectors, version 4 gives 4096-byte sectors.
  explicit TCompoundFileWriter(std::uint16_t version = 3);

  // Both return the new element's directory entry id; `parent` is the root or an added storage.
  std::uint32_t AddStream(const std::u16string& name, std::vector<std::uint8_t> data, std::uint32_t parent = kRoot);
  std::uint32_t AddStorage(const std::u16string& name, std::uint32_t parent = kRoot);

  TCompoundFile Build() const;
  std::vector<std::uint8_t> Bytes() const { return Build().bytes; }

 private:
  struct Entry {
    std::u16string name;
    std::uint8_t type;
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> children;
  };
  std::uint32_t Add(const std::u16string& name, std::uint8_t type, std::vector<std::uint8_t> data,
                    std::uint32_t parent);

  std::uint16_t version_;
  std::vector<Entry> entries_;
};

}  // namespace quorvane
