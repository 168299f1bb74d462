// Reading well-formed and slightly-off compound files: listing, sizes, reads, seeks, laziness.
#include <gtest/gtest.h>

#include "tests/storage/cfb_test_util.h"
#include "tests/support/compound_file_writer.h"

namespace quorvane {
namespace {

// The version picks the sector size the writer lays out, 512 bytes for 3 and 4096 for 4, while the
// size picks mini or regular sectors. The label ends up in the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct TLayoutCase {
  const char* label;
  std::uint16_t version;
  std::size_t size;  // below 4096 in the mini stream, from 4096 in regular sectors
};

class StreamLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(StreamLayout, ReadsBackExactBytesInAnyChunkSize) {
  // The stream under test sits between two others with different patterns, so a chain that starts
  // in the wrong place or runs one sector too far shows up as foreign bytes.
  const TLayoutCase c = GetParam();
  TCompoundFileWriter writer(c.version);
  writer.AddStream(u"Before", Pattern(100, 1));
  writer.AddStream(u"Data", Pattern(c.size, 7));
  writer.AddStream(u"After", Pattern(5000, 3));
  auto root = OpenBytes(writer.Bytes());
  // 63, 64 and 65 straddle the 64-byte mini sector, 511 keeps drifting against 512-byte sectors,
  // and 100000 exceeds the largest case (70000), so a single read has to cross the whole chain.
  for (std::size_t chunk : {1, 63, 64, 65, 511, 4096, 100000}) {
    auto stream = root->OpenStream(u"Data");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Size(), c.size);
    EXPECT_EQ(ReadRest(*stream, chunk), Pattern(c.size, 7)) << "chunk " << chunk;
  }
}

// 4095 and 4096 lie on either side of the mini stream cutoff. 70000 bytes take 137 sectors of 512,
// more than the 128 entries one FAT sector holds; with 4096-byte sectors, 9000 bytes take three
// and 4096 fill exactly one.
INSTANTIATE_TEST_SUITE_P(All, StreamLayout,
                         ::testing::Values(TLayoutCase{"v3_mini", 3, 1000}, TLayoutCase{"v3_mini_edge", 3, 4095},
                                           TLayoutCase{"v3_regular_edge", 3, 4096}, TLayoutCase{"v3_regular", 3, 70000},
                                           TLayoutCase{"v4_mini", 4, 4000}, TLayoutCase{"v4_regular", 4, 9000},
                                           TLayoutCase{"v4_single", 4, 4096}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RootStorage, ListsDirectChildrenOnceInTreeOrder) {
  TCompoundFileWriter writer;
  std::vector<std::u16string> names = {u"\x05SummaryInformation", u"WordDocument", u"1Table", u"b", u"A", u"Zz"};
  for (const auto& name : names) writer.AddStream(name, Pattern(10, 0));
  // The returned id is the parent for the next AddStream, which puts Nested one level down; it
  // must not turn up in the root's listing.
  const std::uint32_t storage = writer.AddStorage(u"ObjectPool");
  writer.AddStream(u"Nested", Pattern(10, 0), storage);

  const std::vector<TStorageElement> elements = OpenBytes(writer.Bytes())->Elements();
  std::vector<std::u16string> listed;
  for (const auto& element : elements) listed.push_back(element.name);
  // Sibling order: shorter names first, then case-blind.
  const std::vector<std::u16string> expected = {
      u"A", u"b", u"Zz", u"1Table", u"ObjectPool", u"WordDocument", u"\x05SummaryInformation"};
  EXPECT_EQ(listed, expected);
  for (const auto& element : elements) {
    EXPECT_EQ(element.type, element.name == u"ObjectPool" ? TElementType::Storage : TElementType::Stream);
  }
}

// A storage, a grandchild and a name in the wrong case all give the same null result, whereas an
// empty stream is a real one: it opens, has size 0 and reads 0 bytes.
TEST(RootStorage, OpenStreamRefusesStoragesAndUnknownNames) {
  TCompoundFileWriter writer;
  const std::uint32_t storage = writer.AddStorage(u"Store");
  writer.AddStream(u"Inner", Pattern(10, 0), storage);
  writer.AddStream(u"Empty", {});
  auto root = OpenBytes(writer.Bytes());
  EXPECT_EQ(root->OpenStream(u"Store"), nullptr);
  EXPECT_EQ(root->OpenStream(u"Inner"), nullptr);  // not a direct child
  EXPECT_EQ(root->OpenStream(u"empty"), nullptr);  // names compare exactly
  auto empty = root->OpenStream(u"Empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Size(), 0u);
  char byte = 0;
  EXPECT_EQ(empty->Read(&byte, 1), 0u);
}

TEST(RootStorage, OpensEachOfManyStreamsByItsName) {
  TCompoundFileWriter writer;
  // At 128 bytes an entry, 3000 streams make a directory of about 384,000 bytes, so both listing
  // and lookup have to follow a long directory chain.
  constexpr int kStreams = 3000;
  for (int i = 0; i < kStreams; ++i) {
    // All names are two units long, so length never tells them apart. Some differ only in case,
    // such as those ending in U+0100 and U+0101, and still have to open their own stream.
    writer.AddStream(u"s" + std::u16string(1, static_cast<char16_t>(0x100 + i)),
                     Pattern(8, static_cast<std::uint8_t>(i)));
  }
  auto root = OpenBytes(writer.Bytes());
  ASSERT_EQ(root->Elements().size(), std::size_t{kStreams});
  for (int i = 0; i < kStreams; ++i) {
    auto stream = root->OpenStream(u"s" + std::u16string(1, static_cast<char16_t>(0x100 + i)));
    ASSERT_NE(stream, nullptr) << i;
    EXPECT_EQ(ReadRest(*stream), Pattern(8, static_cast<std::uint8_t>(i))) << i;
  }
  // The shared first letter alone is no stream's name: a prefix must not match.
  EXPECT_EQ(root->OpenStream(u"s"), nullptr);
}

// Runs the same steps on a stream in the mini stream (300 bytes) and one in regular sectors (6000
// bytes), since the two are reached through different chains.
TEST(RootStorage, SeekIsAbsoluteAndPastTheEndReadsNothing) {
  TCompoundFileWriter writer;
  writer.AddStream(u"Small", Pattern(300, 5));
  writer.AddStream(u"Large", Pattern(6000, 9));
  auto root = OpenBytes(writer.Bytes());
  for (const char16_t* name : {u"Small", u"Large"}) {
    auto stream = root->OpenStream(name);
    const std::vector<std::uint8_t> all = Pattern(stream->Size(), name[0] == u'S' ? 5 : 9);
    std::uint8_t buffer[100];
    // In the small stream, 130 is 2 bytes into the third mini sector (2 * 64 + 2), and 100 bytes
    // from there run on into the fourth, so this covers both an unaligned start and a boundary.
    stream->Seek(130);
    ASSERT_EQ(stream->Read(buffer, 100), 100u);
    EXPECT_TRUE(std::equal(buffer, buffer + 100, all.begin() + 130));
    EXPECT_EQ(stream->Position(), 230u);
    // Ten bytes are left, so a request for 100 is cut short instead of failing, and the tenth byte
    // read is the stream's last.
    stream->Seek(all.size() - 10);
    EXPECT_EQ(stream->Read(buffer, 100), 10u);
    EXPECT_EQ(buffer[9], all.back());
    // Cut to 32 bits, 2^40 would become 0 and the read would deliver data. The position is kept as
    // given, not pulled back to the end, and a later Seek makes the stream usable again.
    stream->Seek(std::uint64_t{1} << 40);
    EXPECT_EQ(stream->Read(buffer, 100), 0u);
    EXPECT_EQ(stream->Position(), std::uint64_t{1} << 40);
    stream->Seek(0);
    EXPECT_EQ(ReadRest(*stream, 77), all);
  }
}

TEST(RootStorage, FollowsTheFatThroughDifatSectors) {
  TCompoundFileWriter writer;
  // At 512 bytes a sector this is 14,454 sectors, and at 128 entries each they fill 113 FAT
  // sectors; the header has room to list 109.
  writer.AddStream(u"Huge", Pattern(7'400'000, 2));  // its FAT entries need more than 109 FAT sectors
  writer.AddStream(u"Tiny", Pattern(20, 4));
  const TCompoundFile file = writer.Build();
  // Guards the premise: without a DIFAT sector the reads below would pass and prove nothing about
  // following one.
  ASSERT_GE(file.difatSectors.size(), 1u);
  auto root = OpenBytes(file.bytes);
  auto huge = root->OpenStream(u"Huge");
  EXPECT_EQ(ReadRest(*huge, 65536), Pattern(7'400'000, 2));
  EXPECT_EQ(ReadRest(*root->OpenStream(u"Tiny")), Pattern(20, 4));
}

TEST(RootStorage, ReadsLazily) {
  TCompoundFileWriter writer;
  writer.AddStream(u"Large", Pattern(3'000'000, 6));
  // The test keeps its own hold on the source so that it can ask for the byte count after the
  // read.
  auto source = std::make_shared<MemoryByteSource>(writer.Bytes());
  auto root = OpenRootStorage(source);
  auto stream = root->OpenStream(u"Large");
  // Three million bytes are 5860 sectors with 46 FAT sectors. Loading that FAT up front would cost
  // 23,552 bytes, far over the limit checked below.
  EXPECT_EQ(stream->Size(), 3'000'000u);
  std::uint8_t buffer[16];
  ASSERT_EQ(stream->Read(buffer, sizeof buffer), sizeof buffer);
  // Header, a FAT sector, a directory sector's entries and one data sector.
  EXPECT_LT(source->BytesRead(), 2048u);
}

// Fields that established readers ignore or accept, and so do we.
struct TLenientCase {
  const char* label;
  // Patches the finished file in place. The lambdas capture nothing, which is what lets them
  // convert to this plain function pointer.
  void (*change)(TCompoundFile&);
};

class Lenient : public ::testing::TestWithParam<TLenientCase> {};

// One stream lies in the mini stream and one in regular sectors, so a change that upsets either
// path is noticed. Entries 1 and 2 are Small and Large, in the order they were added; the changes
// rely on that.
TEST_P(Lenient, StillReadsEveryStream) {
  TCompoundFileWriter writer(3);
  writer.AddStream(u"Small", Pattern(700, 1));
  writer.AddStream(u"Large", Pattern(9000, 2));
  TCompoundFile file = writer.Build();
  GetParam().change(file);
  auto root = OpenBytes(file.bytes);
  ASSERT_EQ(root->Elements().size(), 2u);
  EXPECT_EQ(ReadRest(*root->OpenStream(u"Small")), Pattern(700, 1));
  EXPECT_EQ(ReadRest(*root->OpenStream(u"Large")), Pattern(9000, 2));
}

INSTANTIATE_TEST_SUITE_P(All, Lenient,
                         ::testing::Values(TLenientCase{"byte_order_and_minor_version",
                                                        [](TCompoundFile& f) {
                                                          f.PutU16(28, 0x1234);
                                                          f.PutU16(24, 0x77);
                                                        }},
                                           TLenientCase{"version_4_with_512_byte_sectors",
                                                        [](TCompoundFile& f) { f.PutU16(26, 4); }},
                                           TLenientCase{"wrong_sector_counts",
                                                        [](TCompoundFile& f) {
                                                          // These are the counts of directory, mini FAT and
                                                          // DIFAT sectors. Small is still read with a mini FAT
                                                          // count of 0, so the chains decide and not the
                                                          // counts.
                                                          f.PutU32(40, 99);
                                                          f.PutU32(64, 0);
                                                          f.PutU32(72, 5);
                                                        }},
                                           TLenientCase{"high_size_bits_with_512_byte_sectors",
                                                        [](TCompoundFile& f) {
                                                          // Offset 124 is the upper half of the 64-bit size.
                                                          // Taken at its word, Large would claim 2^32 + 9000
                                                          // bytes; with 512-byte sectors only the lower half
                                                          // counts.
                                                          f.PutU32(f.DirectoryEntryOffset(1) + 124, 0xABCD);
                                                          f.PutU32(f.DirectoryEntryOffset(2) + 124, 1);
                                                        }},
                                           TLenientCase{"file_cut_after_last_needed_byte",
                                                        [](TCompoundFile& f) {
                                                          // The large stream comes last; its final sector holds 9000 -
                                                          // 17 * 512 = 296 bytes.
                                                          f.bytes.resize(f.SectorOffset(f.startSector[2] + 17) + 296);
                                                        }},
                                           TLenientCase{"unknown_header_fields",
                                                        [](TCompoundFile& f) {
                                                          // Offset 56 holds the mini stream cutoff. If 512
                                                          // were believed, the 700 bytes of Small would be
                                                          // looked up in regular sectors, so the reader has to
                                                          // stay with 4096.
                                                          f.PutU32(56, 512);
                                                          f.PutU32(52, 7);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RootStorage, AcceptsVersion3HeaderWith4096ByteSectors) {
  TCompoundFileWriter writer(4);
  writer.AddStream(u"Small", Pattern(700, 1));
  writer.AddStream(u"Large", Pattern(9000, 2));
  TCompoundFile file = writer.Build();
  // Only the version number changes; the sector shift at offset 30 still says 4096 bytes, and the
  // reader has to take the sector size from there.
  file.PutU16(26, 3);
  // Sizes in files with 4096-byte sectors use all 64 bits, so none of the small-sector masking here.
  auto root = OpenBytes(file.bytes);
  EXPECT_EQ(ReadRest(*root->OpenStream(u"Large")), Pattern(9000, 2));
  EXPECT_EQ(ReadRest(*root->OpenStream(u"Small")), Pattern(700, 1));
}

TEST(RootStorage, SkipsEntriesOfOtherTypesAndEndsBranchesAtUnusedOrMissingEntries) {
  TCompoundFileWriter writer;
  // Entry 0 is the root, so A to E are entries 1 to 5, the numbers used in the changes below.
  for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E"}) writer.AddStream(name, Pattern(10, 0));
  TCompoundFile file = writer.Build();
  // Balanced tree over A..E: C at the top, B (left A) and E (left D) below.
  file.SetEntryType(3, 4);                 // C becomes a property entry: not listed, its subtrees still are
  file.SetEntryType(5, 0);                 // E becomes unused: the branch ends there
  file.SetLinks(2, 4, 5000, kCfbNoEntry);  // B: left D, right past the directory's end
  std::vector<std::u16string> listed;
  for (const auto& element : OpenBytes(file.bytes)->Elements()) listed.push_back(element.name);
  // The walk goes from C left to B, from B left to D: D is listed, then B, whose right link leads
  // nowhere. C is passed over and E ends its branch. A is lost because B no longer links to it.
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"D", u"B"}));
}

TEST(RootStorage, DecodesNamesWithinTheNameField) {
  TCompoundFileWriter writer;
  writer.AddStream(u"Name", Pattern(10, 0));
  writer.AddStream(std::u16string(31, u'x'), Pattern(10, 0));
  TCompoundFile file = writer.Build();
  file.PutU16(file.DirectoryEntryOffset(1) + 64, 200);   // a length beyond the field stops at the zero
  // The 31 letters fill bytes 0 to 61, so this overwrites the terminator in the last unit. A
  // length of 66 bytes then claims 33 units, one more than the field has.
  file.PutU16(file.DirectoryEntryOffset(2) + 62, u'y');  // no terminating zero: the field's 32 units
  file.PutU16(file.DirectoryEntryOffset(2) + 64, 66);
  std::vector<std::u16string> listed;
  for (const auto& element : OpenBytes(file.bytes)->Elements()) listed.push_back(element.name);
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"Name", std::u16string(31, u'x') + u"y"}));
}

}  // namespace
}  // namespace quorvane
