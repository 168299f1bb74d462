// Broken compound files: each kind of damage raises the storage error (never a crash or a hang),
// at the step that needs the damaged part.
#include <gtest/gtest.h>

#include <functional>

#include "tests/storage/cfb_test_util.h"
#include "tests/support/compound_file_writer.h"

namespace quorvane {
namespace {

// The file every case breaks: a root with a small and a large stream (ids 1 and 2) and a storage
// (id 3) holding one stream.
TCompoundFile GoodFile(std::uint16_t version = 3) {
  // Ids follow the order of adding, with the root as 0 and Inner as 4. Small has fewer than 4096
  // bytes and so lies in the mini stream, in 11 mini sectors of 64 bytes; Large takes 18 sectors
  // of 512. Each stream has its own seed, so bytes from the wrong one do not match.
  TCompoundFileWriter writer(version);
  writer.AddStream(u"Small", Pattern(700, 1));
  writer.AddStream(u"Large", Pattern(9000, 2));
  const std::uint32_t storage = writer.AddStorage(u"Store");
  writer.AddStream(u"Inner", Pattern(10, 3), storage);
  return writer.Build();
}

// The first step that must raise. The steps before it have to succeed on the same damaged file.
enum class TFailsAt { Open, Elements, ReadSmall, ReadLarge };

struct TCorruptCase {
  const char* label;
  TFailsAt failsAt;
  // A plain function pointer, so the changes below are lambdas without captures. Each edits a
  // freshly built file and cannot affect another case.
  void (*change)(TCompoundFile&);
};

class Corrupt : public ::testing::TestWithParam<TCorruptCase> {};

// Passes only if the step throws an EStorageError with the corrupt code and that word in its
// message. A step that returns is a failure, which also covers an assertion that leaves the step
// early.
void ExpectCorrupt(const std::function<void()>& step) {
  try {
    step();
    ADD_FAILURE() << "no storage error";
  } catch (const EStorageError& error) {
    EXPECT_EQ(error.Code(), EStorageError::kCorrupt);
    EXPECT_NE(std::string(error.what()).find("corrupt"), std::string::npos) << error.what();
  }
}

TEST_P(Corrupt, RaisesTheStorageErrorWhereTheDamageIsNeeded) {
  const TCorruptCase c = GetParam();
  TCompoundFile file = GoodFile();
  c.change(file);
  auto source = std::make_shared<MemoryByteSource>(file.bytes);
  if (c.failsAt == TFailsAt::Open) return ExpectCorrupt([&] { OpenRootStorage(source); });
  auto root = OpenRootStorage(source);
  if (c.failsAt == TFailsAt::Elements) return ExpectCorrupt([&] { root->Elements(); });
  // Damage to a stream's data must not disturb the listing. Inner is not counted, as it belongs to
  // Store and not to the root.
  EXPECT_EQ(root->Elements().size(), 3u);
  const char16_t* name = c.failsAt == TFailsAt::ReadSmall ? u"Small" : u"Large";
  // Opening the stream is part of the step, because some damage, such as a size beyond the file,
  // may be noticed there and some only while reading.
  ExpectCorrupt([&] {
    auto stream = root->OpenStream(name);
    ASSERT_NE(stream, nullptr);
    ReadRest(*stream);
  });
}

// These must match the order in which GoodFile adds its elements: the cases use them both as
// directory ids and as indexes into startSector.
constexpr std::uint32_t kSmall = 1, kLarge = 2, kStore = 3;

// Plain offsets point into the header: 30 and 32 hold the sector shifts, 48 the first directory
// sector, 60 the first mini FAT sector, 76 the first FAT sector. A stream's sectors lie in a row,
// so startSector plus 3 is its fourth: ending the chain there leaves 2048 of Large's 9000 bytes.
// Labels become test names and must be unique, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    All, Corrupt,
    ::testing::Values(
        // Header.
        TCorruptCase{"no_signature", TFailsAt::Open, [](TCompoundFile& f) { f.PutU8(0, 0); }},
        TCorruptCase{"header_cut_short", TFailsAt::Open, [](TCompoundFile& f) { f.bytes.resize(300); }},
        TCorruptCase{"sector_shift_10", TFailsAt::Open, [](TCompoundFile& f) { f.PutU16(30, 10); }},
        TCorruptCase{"sector_shift_huge", TFailsAt::Open, [](TCompoundFile& f) { f.PutU16(30, 0xFFFF); }},
        TCorruptCase{"mini_sector_shift_9", TFailsAt::Open, [](TCompoundFile& f) { f.PutU16(32, 9); }},
        // Directory.
        TCorruptCase{"directory_start_outside_file", TFailsAt::Open, [](TCompoundFile& f) { f.PutU32(48, 100000); }},
        TCorruptCase{"directory_start_is_a_marker", TFailsAt::Open, [](TCompoundFile& f) { f.PutU32(48, 0xFFFFFFFD); }},
        TCorruptCase{"no_directory", TFailsAt::Open, [](TCompoundFile& f) { f.PutU32(48, kCfbEndOfChain); }},
        TCorruptCase{"child_cycles_back_to_root", TFailsAt::Elements,
                     [](TCompoundFile& f) { f.SetLinks(kLarge, 0, kCfbNoEntry, kCfbNoEntry); }},
        TCorruptCase{"sibling_loop", TFailsAt::Elements,
                     [](TCompoundFile& f) {
                       // The links are left sibling, right sibling and child. Small and Large name
                       // each other as right sibling, so a walk that does not remember the entries
                       // it has seen would never end.
                       f.SetLinks(0, kCfbNoEntry, kCfbNoEntry, kSmall);
                       f.SetLinks(kSmall, kCfbNoEntry, kLarge, kCfbNoEntry);
                       f.SetLinks(kLarge, kCfbNoEntry, kSmall, kCfbNoEntry);
                     }},
        TCorruptCase{"entry_shared_by_two_branches", TFailsAt::Elements,
                     [](TCompoundFile& f) {
                       // No loop here: Large is both the left and the right sibling of Small. A
                       // check for cycles along the current path alone would miss it and list
                       // Large twice.
                       f.SetLinks(0, kCfbNoEntry, kCfbNoEntry, kSmall);
                       f.SetLinks(kSmall, kLarge, kLarge, kCfbNoEntry);
                       f.SetLinks(kLarge, kCfbNoEntry, kCfbNoEntry, kCfbNoEntry);
                     }},
        // FAT chains.
        TCorruptCase{"large_stream_chain_loops", TFailsAt::ReadLarge,
                     [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 5, f.startSector[kLarge] + 2); }},
        TCorruptCase{"large_stream_chain_leaves_file", TFailsAt::ReadLarge,
                     [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 3, 0x00FFFFFF); }},
        TCorruptCase{"large_stream_chain_too_short", TFailsAt::ReadLarge,
                     [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 3, kCfbEndOfChain); }},
        TCorruptCase{"large_stream_chain_hits_fat_marker", TFailsAt::ReadLarge,
                     [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 1, kCfbFatSector); }},
        TCorruptCase{"large_stream_size_beyond_file", TFailsAt::ReadLarge,
                     [](TCompoundFile& f) { f.SetEntrySize(kLarge, 0xFFFFF000); }},
        TCorruptCase{"file_cut_inside_large_stream", TFailsAt::ReadLarge,
                     [](TCompoundFile& f) { f.bytes.resize(f.SectorOffset(f.startSector[kLarge] + 10)); }},
        TCorruptCase{"fat_sector_missing", TFailsAt::ReadLarge, [](TCompoundFile& f) { f.PutU32(76, kCfbFreeSector); }},
        // Mini stream.
        TCorruptCase{"mini_chain_loops", TFailsAt::ReadSmall,
                     [](TCompoundFile& f) { f.SetMiniFatEntry(f.startSector[kSmall] + 4, f.startSector[kSmall]); }},
        TCorruptCase{"mini_chain_beyond_mini_stream", TFailsAt::ReadSmall,
                     [](TCompoundFile& f) { f.SetMiniFatEntry(f.startSector[kSmall] + 4, 100000); }},
        TCorruptCase{"mini_fat_missing", TFailsAt::ReadSmall, [](TCompoundFile& f) { f.PutU32(60, kCfbEndOfChain); }},
        TCorruptCase{"mini_stream_size_beyond_file", TFailsAt::ReadSmall,
                     [](TCompoundFile& f) { f.SetEntrySize(0, 0x7FFFFFFF); }},
        TCorruptCase{"mini_stream_chain_short", TFailsAt::ReadSmall,
                     [](TCompoundFile& f) { f.SetFatEntry(f.miniStreamSectors.front(), kCfbEndOfChain); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Damage behind the bytes a reader asks for: a chain that ends at any marker, loops or leaves the
// file after them still serves them; only a read that reaches the damage raises.
struct TLateDamageCase {
  const char* label;
  std::uint32_t id;      // kSmall (in the mini stream) or kLarge
  // Whole sectors up to and including the one whose link is damaged, since that sector itself can
  // still be read: three of 512 bytes make 1536, three mini sectors of 64 make 192.
  std::size_t readable;  // the stream's bytes before the damage
  void (*change)(TCompoundFile&);
};

class LateDamage : public ::testing::TestWithParam<TLateDamageCase> {};

TEST_P(LateDamage, ServesTheBytesBeforeItAndRaisesWhenAReadStartsAtIt) {
  const TLateDamageCase c = GetParam();
  TCompoundFile file = GoodFile();
  c.change(file);
  // The root storage is a temporary and is gone after this statement, so the test also relies on a
  // stream staying usable without it.
  const auto stream = OpenBytes(file.bytes)->OpenStream(c.id == kSmall ? u"Small" : u"Large");
  ASSERT_NE(stream, nullptr);
  const std::vector<std::uint8_t> expected = c.id == kSmall ? Pattern(700, 1) : Pattern(9000, 2);

  std::vector<std::uint8_t> before(c.readable);
  ASSERT_EQ(stream->Read(before.data(), before.size()), before.size());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), expected.begin()));
  // A read across the damage delivers what lies before it; the next read starts at it and raises.
  stream->Seek(c.readable - 10);
  // From ten bytes before the damage 100 are asked for and 10 come back. The position then stands
  // exactly at the damage, where a short or empty read would look like a normal end of the stream;
  // so the next read has to raise.
  std::vector<std::uint8_t> across(100);
  ASSERT_EQ(stream->Read(across.data(), across.size()), 10u);
  EXPECT_TRUE(std::equal(across.begin(), across.begin() + 10, expected.begin() + c.readable - 10));
  ExpectCorrupt([&] { stream->Read(across.data(), across.size()); });
}

INSTANTIATE_TEST_SUITE_P(
    All, LateDamage,
    ::testing::Values(
        TLateDamageCase{"large_chain_ends_at_fat_marker", kLarge, 1536,
                        [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 2, kCfbFatSector); }},
        TLateDamageCase{"large_chain_ends_at_difat_marker", kLarge, 1536,
                        [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 2, kCfbDifatSector); }},
        TLateDamageCase{"large_chain_loops", kLarge, 1536,
                        [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 2, f.startSector[kLarge]); }},
        TLateDamageCase{"large_chain_leaves_file", kLarge, 1536,
                        [](TCompoundFile& f) { f.SetFatEntry(f.startSector[kLarge] + 2, 0x00FFFFFF); }},
        TLateDamageCase{"mini_chain_loops", kSmall, 192,
                        [](TCompoundFile& f) { f.SetMiniFatEntry(f.startSector[kSmall] + 2, f.startSector[kSmall]); }},
        TLateDamageCase{"mini_chain_beyond_mini_stream", kSmall, 192,
                        [](TCompoundFile& f) { f.SetMiniFatEntry(f.startSector[kSmall] + 2, 100000); }}),
    [](const auto& info) { return std::string(info.param.label); });

// A directory sector of 512 bytes holds four entries of 128, so the five entries need two. With
// the marker as the first sector's link, entries 0 to 3 remain and entry 4 is out of reach.
TEST(LateDamage, DirectoryChainEndingAtAFatMarkerEndsTheDirectory) {
  TCompoundFile file = GoodFile();
  ASSERT_EQ(file.directorySectors.size(), 2u);  // entries 0-3, then the storage's stream (4)
  file.SetFatEntry(file.directorySectors[0], kCfbFatSector);
  // The root's children in a row, the last one linking on to the entry that is no longer there.
  file.SetLinks(0, kCfbNoEntry, kCfbNoEntry, kSmall);
  file.SetLinks(kSmall, kCfbNoEntry, kLarge, kCfbNoEntry);
  file.SetLinks(kLarge, kCfbNoEntry, kStore, kCfbNoEntry);
  // Store names the lost entry 4 both as sibling and as child. The listing treats such a link as
  // the end of the row and still delivers the three children, where a loop would raise.
  file.SetLinks(kStore, kCfbNoEntry, 4, 4);
  const auto root = OpenBytes(file.bytes);
  std::vector<std::u16string> listed;
  for (const TStorageElement& element : root->Elements()) listed.push_back(element.name);
  EXPECT_EQ(listed.size(), 3u);
  EXPECT_EQ(ReadRest(*root->OpenStream(u"Small")), Pattern(700, 1));
}

// Large enough that its last FAT entries are listed by a second DIFAT sector.
const TCompoundFile& HugeFile() {
  // Built once and shared, as it is large. The tests get a const reference and copy the file
  // before they damage it.
  static const TCompoundFile file = [] {
    TCompoundFileWriter writer;
    // These bytes fill 30469 sectors, and at 128 entries a FAT sector that takes at least 239 of
    // them. The header lists 109 and the first DIFAT sector 127 more, 236 together, so a second
    // DIFAT sector is needed for the rest.
    writer.AddStream(u"Huge", Pattern(15'600'000, 2));
    return writer.Build();
  }();
  return file;
}

TEST(CorruptDifat, LoopingDifatChainRaises) {
  TCompoundFile file = HugeFile();
  ASSERT_EQ(file.difatSectors.size(), 2u);
  // The last four bytes of a DIFAT sector, at 508, number the next one. Here the sector names
  // itself, so the list of FAT sectors would never end.
  file.PutU32(file.SectorOffset(file.difatSectors[0]) + 508, file.difatSectors[0]);
  auto stream = OpenBytes(file.bytes)->OpenStream(u"Huge");
  // Only the last 1000 bytes are left to read. The FAT entries for them are listed beyond the
  // first DIFAT sector, so the read has to follow the broken link.
  stream->Seek(15'599'000);
  ExpectCorrupt([&] { ReadRest(*stream); });
}

TEST(CorruptDifat, DifatChainLeavingTheFileRaises) {
  TCompoundFile file = HugeFile();
  file.PutU32(file.SectorOffset(file.difatSectors[0]) + 508, 0x00FFFFFF);
  auto stream = OpenBytes(file.bytes)->OpenStream(u"Huge");
  stream->Seek(15'599'000);
  ExpectCorrupt([&] { ReadRest(*stream); });
}

TEST(CorruptDifat, MissingDifatSectorRaisesOnlyWhenItsPartIsNeeded) {
  TCompoundFile file = HugeFile();
  // Offset 68 of the header names the first DIFAT sector; without it only the 109 FAT sectors in
  // the header are known. They cover about 7.1 MB, so the first 100,000 bytes still come, while
  // reading on to the end must raise.
  file.PutU32(68, kCfbEndOfChain);
  auto stream = OpenBytes(file.bytes)->OpenStream(u"Huge");
  std::vector<std::uint8_t> start(100'000);
  EXPECT_EQ(stream->Read(start.data(), start.size()), start.size());
  ExpectCorrupt([&] { ReadRest(*stream, 1 << 20); });
}

TEST(CorruptSizes, StreamSizeUsesAll64BitsWith4096ByteSectors) {
  TCompoundFile file = GoodFile(4);
  // Offset 124 of a directory entry is the upper half of the 64-bit size. A 1 there turns 9000
  // into 4,294,976,296 bytes, far beyond the file. A reader that took the lower half alone would
  // see a valid 9000 and open the stream.
  file.PutU32(file.DirectoryEntryOffset(kLarge) + 124, 1);
  auto root = OpenBytes(file.bytes);
  ExpectCorrupt([&] { root->OpenStream(u"Large"); });
}

}  // namespace
}  // namespace quorvane
