// The heading of PowerPoint 97 files: which text of the first slide is taken, through which edit,
// and the bounds that keep a crafted file cheap. Files are built record by record.
#include "legacy/powerpoint_heading.h"

#include <gtest/gtest.h>

#include <memory>

#include "legacy/powerpoint_persist.h"
#include "legacy/record_stream.h"
#include "tests/legacy/presentation_builder.h"
#include "tests/support/compound_file_writer.h"
#include "tests/support/corpus.h"

namespace quorvane {
namespace {

using namespace test;

// The first four values are text types handed to TextHeader. A title (0) and a centre title (6)
// both count as the slide's title, while body (1) and other (4) texts are used when no title has
// text.
constexpr std::uint32_t kTitle = 0;
constexpr std::uint32_t kBody = 1;
constexpr std::uint32_t kOther = 4;
constexpr std::uint32_t kCenterTitle = 6;
// The same number names the slide in the slide list and its object in the persist directory. The
// two must agree, or the list would point at an object that the file does not hold.
constexpr std::uint32_t kSlideId = 2;

// Builds no file on disk: the bytes are served from memory through the same storage interface. The
// source is kept in a shared pointer so that its counter can be read after the heading. The count
// therefore also includes what opening the compound file cost, not just the reading of records.
std::string HeadingOf(const TBytes& file, std::uint64_t* bytesRead = nullptr) {
  const auto source = std::make_shared<MemoryByteSource>(file);
  const std::string heading = ReadPowerPointHeading(*OpenRootStorage(source));
  if (bytesRead) *bytesRead = source->BytesRead();
  return heading;
}

// One slide: its entry in the slide list holds `listTexts`, its drawing `shapes`.
TBytes OneSlide(const std::vector<TBytes>& listTexts, const std::vector<TBytes>& shapes) {
  return OneEditFile({SlideList({{kSlideId, listTexts}})}, {{kSlideId, Slide(shapes)}});
}

// Puts the title in the slide's own drawing, so the slide's entry in the list can stay without
// texts, as the `{}` beside each id in the tests below.
TBytes TitledSlide(const std::u16string& title) { return Slide({TextBox({TextHeader(kTitle), TextChars(title)})}); }

struct THeadingCase {
  const char* name;
  TBytes file;
  std::string heading;
};

TEST(PowerPointHeading, TakesTheTitleOfTheFirstSlide) {
  // The cases fix an order of choice: a title in the drawing, then a title in the slide list, then
  // the drawing's first text that is not blank. Outline references count the list's texts from 0,
  // so with a body and a title listed, OutlineTextRef(1) shows the title, and with one text listed
  // both -1 and 1 fall outside. Texts with embedded zeros are given their length (6 + 1 + 5 = 12
  // characters), since a string built from the bare pointer would end at the first zero.
  const THeadingCase cases[] = {
      {"a title text box, after another one in the drawing",
       OneSlide({}, {TextBox({TextHeader(kBody), TextChars(u"Body first")}),
                     TextBox({TextHeader(kTitle), TextChars(u"The title")})}),
       "The title"},
      {"a centre title, in UTF-16", OneSlide({}, {TextBox({TextHeader(kCenterTitle), TextChars(u"Centre \u2713 titl\u00e9")})}),
       "Centre \u2713 titl\u00e9"},
      {"a title the drawing shows from the slide list",
       OneSlide({TextHeader(kBody), TextChars(u"Listed body"), TextHeader(kTitle), TextChars(u"Listed title")},
                {TextBox({OutlineTextRef(0)}), TextBox({OutlineTextRef(1)})}),
       "Listed title"},
      {"a title only in the slide list",
       OneSlide({TextHeader(kTitle), TextChars(u"List title")}, {TextBox({TextHeader(kBody), TextChars(u"Body")})}),
       "List title"},
      {"the drawing's title before the list's",
       OneSlide({TextHeader(kTitle), TextChars(u"List title")},
                {TextBox({TextHeader(kCenterTitle), TextChars(u"Drawing title")})}),
       "Drawing title"},
      {"no title: the drawing's first text, not the list's",
       OneSlide({TextHeader(kBody), TextChars(u"List body")},
                {TextBox({TextHeader(kOther), TextChars(u" \r ")}), TextBox({TextHeader(kBody), TextChars(u"Drawing body")})}),
       "Drawing body"},
      {"an empty title does not count",
       OneSlide({}, {TextBox({TextHeader(kTitle), TextChars(u"\r\v\t ")}), TextBox({TextHeader(kTitle)}),
                     TextBox({TextHeader(kBody), TextChars(u"Subtitle")})}),
       "Subtitle"},
      {"bytes of ISO 8859-1", OneSlide({}, {TextBox({TextHeader(kTitle), TextBytes("Caf\xe9 cr\xe8me \xbd")})}),
       "Caf\u00e9 cr\u00e8me \u00bd"},
      {"paragraphs, line breaks and tabs as spaces",
       OneSlide({}, {TextBox({TextHeader(kTitle), TextChars(u"\rLine one\r\rLine\vtwo\tthree\r")})}),
       "Line one Line two three"},
      {"zero characters as spaces",
       OneSlide({}, {TextBox({TextHeader(kTitle), TextChars(std::u16string(u"Before\0After", 12))})}), "Before After"},
      {"zero bytes as spaces",
       OneSlide({}, {TextBox({TextHeader(kOther), TextBytes(std::string("\0Bytes\0too", 10))})}), "Bytes too"},
      {"a title inside nested groups",
       OneSlide({}, {TextBox({TextHeader(kBody)}), Group({Group({TextBox({TextHeader(kTitle), TextChars(u"Deep")})})})}),
       "Deep"},
      {"outline references outside the list's texts show nothing",
       OneSlide({TextHeader(kBody), TextChars(u"Unshown")},
                {TextBox({OutlineTextRef(-1)}), TextBox({OutlineTextRef(1)}), TextBox({TextHeader(kOther), TextChars(u"Shown")})}),
       "Shown"},
      {"a first slide without text", OneSlide({}, {TextBox({TextHeader(kOther)})}), ""},
      {"a section label as the title: the next text",
       OneSlide({TextHeader(kTitle), TextChars(u"Overview")},
                {TextBox({TextHeader(kTitle), TextChars(u"Agenda")}), TextBox({TextHeader(kBody), TextChars(u"nl ,l")}),
                 TextBox({TextHeader(kBody), TextChars(u"Harbour Works")})}),
       "Harbour Works"},
      {"the first slide of the list, not the lowest persist id",
       OneEditFile({SlideList({{3, {}}, {kSlideId, {}}})}, {{kSlideId, TitledSlide(u"Second")}, {3, TitledSlide(u"First")}}),
       "First"},
      {"the lists of masters and notes pages list no slides",
       OneEditFile({SlideList({{kSlideId, {}}}, 1), SlideList({{3, {}}}, 2), SlideList({{4, {}}})},
                   {{kSlideId, TitledSlide(u"Master")}, {3, TitledSlide(u"Notes")}, {4, TitledSlide(u"Slide")}}),
       "Slide"},
      {"a slide list that lists no slide", OneEditFile({SlideList({})}, {}), ""},
      {"a text box's characters that run past it are not read",
       [] {
         // The record header has eight bytes, with the length in little-endian order from byte 4.
         // "Broken" takes 6 * 2 = 12 bytes, so the low byte was 0x0C and the other three are 0;
         // replacing that one byte is enough to make the length 64.
         TBytes broken = TextChars(u"Broken");
         broken[4] = 0x40;  // recLen 64: past the text box, into the next shape
         return OneSlide({}, {TextBox({TextHeader(kTitle), broken}), TextBox({TextHeader(kBody), TextChars(u"Next")})});
       }(),
       "Next"},
  };
  for (const THeadingCase& c : cases) EXPECT_EQ(HeadingOf(c.file), c.heading) << c.name;
}

TEST(PowerPointHeading, ReadsThePresentationsOfRealProducers) {
  const struct {
    const char* file;
    const char* heading;
  } fixtures[] = {
      {"poi-heading-title.ppt", "Annual Report 2024 \u2013 \u00dcberblick"},
      {"poi-heading-centre-title.ppt", "Caf\u00e9 Termin\u00e9"},
      {"poi-heading-no-title.ppt", "First words on the slide"},
      {"poi-slides.ppt", ""},  // one slide without a shape
      {"heading-slides.ppt", "Quartalszahlen f\u00fcr \u00d8rsted"},
      {"heading-notitle.ppt", "Willkommen \u2013 \u3088\u3046\u3053\u305d in Ky\u014dto"},
      {"heading-empty-title.ppt", "Ohne Titel: Caf\u00e9-Statistik"},
  };
  for (const auto& fixture : fixtures) {
    // The fixtures are found through the source directory, so that tree has to be present when the
    // test runs, not only when it is built.
    const std::string path = SourceDir() + "/tests/data/" + fixture.file;
    EXPECT_EQ(ReadPowerPointHeading(*StgOpenStorage(path)), fixture.heading) << fixture.file;
  }
}

// Two edits of one slide: the first with the document and "Old", the second with the slide again.
TPresentationBuilder TwoEdits() {
  TPresentationBuilder builder;
  builder.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}})}));
  builder.Object(kSlideId, TitledSlide(u"Old"));
  builder.Edit();
  // Only the slide is added again, so a reader of the second edit still needs the first one for
  // the document. Both the choice of the newer object and the way back to the older edit are
  // exercised.
  builder.Object(kSlideId, TitledSlide(u"New"));
  builder.Edit();
  return builder;
}

TEST(PowerPointHeading, ReadsTheLiveEdit) {
  TPresentationBuilder builder = TwoEdits();
  EXPECT_EQ(HeadingOf(builder.File()), "New") << "the newest edit's object wins";

  // The records are the same as in the check before; only the edit named as current differs.
  // Starting from the oldest edit, the reader must not see the newer slide that lies later in the
  // stream.
  EXPECT_EQ(HeadingOf(builder.File(builder.Edits().front())), "Old")
      << "the edit the Current User stream names is the live one";

  TPresentationBuilder kept;
  kept.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}})}));
  kept.Object(kSlideId, TitledSlide(u"Kept"));
  kept.Edit();
  // The reverse of TwoEdits: here the newer edit replaces the document and leaves the slide out,
  // so the slide's id has to be looked up in the edit before it.
  kept.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}}), Record(0x0FD9, {})}));
  kept.Edit();
  EXPECT_EQ(HeadingOf(kept.File()), "Kept") << "an object no newer edit lists comes from an older one";
}

TEST(PowerPointHeading, IsEmptyForFilesItCannotRead) {
  // The control for this test: the same title reads well from an intact file, so the empty
  // headings below come from what each case changes.
  const TBytes plain = OneSlide({}, {TextBox({TextHeader(kTitle), TextChars(u"The Title")})});
  ASSERT_EQ(HeadingOf(plain), "The Title");

  TPresentationBuilder builder;
  builder.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}})}));
  builder.Object(kSlideId, TitledSlide(u"The Title"));
  builder.Edit();
  EXPECT_EQ(HeadingOf(builder.File(0, kEncryptedToken)), "") << "the encrypted document's header token";

  TPresentationBuilder encrypted;
  encrypted.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}})}));
  encrypted.Object(kSlideId, TitledSlide(u"The Title"));
  encrypted.Edit(4);
  EXPECT_EQ(HeadingOf(encrypted.File()), "") << "an edit with an encryption session";

  EXPECT_EQ(HeadingOf(builder.File(0xFFFFFF00)), "") << "a current edit past the stream";
  EXPECT_EQ(HeadingOf(builder.File(8)), "") << "a current edit that is no UserEditAtom";

  TPresentationBuilder wrongType;
  wrongType.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}})}));
  // The id resolves and the object does contain a title's text, yet the container's type decides
  // that it is not read as a slide.
  wrongType.Object(kSlideId, Container(0x03F0, {TextBox({TextHeader(kTitle), TextChars(u"Notes")})}));
  wrongType.Edit();
  EXPECT_EQ(HeadingOf(wrongType.File()), "") << "a slide's persist object that is no SlideContainer";

  // Each pass leaves out the stream it names and writes the other one. The names are compared as
  // std::u16string because comparing the pointers would compare addresses, not text.
  for (const char16_t* missing : {u"Current User", u"PowerPoint Document"}) {
    TCompoundFileWriter writer;
    if (std::u16string(missing) != u"Current User") writer.AddStream(u"Current User", Record(0x0FF6, TBytes(20, 0)));
    if (std::u16string(missing) != u"PowerPoint Document") writer.AddStream(u"PowerPoint Document", builder.Stream());
    EXPECT_EQ(HeadingOf(writer.Bytes()), "");
  }
}

TEST(PowerPointHeading, ReadsNothingOfTheSlidesAfterTheFirst) {
  // At two bytes a character this is 1 MiB, stored once in the second slide's list entry and once
  // in its own object. Reading either of them would break the 64 KiB limit below.
  const std::u16string longText(512 * 1024, u'x');
  const TBytes file = OneEditFile({SlideList({{kSlideId, {}}, {3, {TextHeader(kTitle), TextChars(longText)}}})},
                                  {{kSlideId, TitledSlide(u"First")}, {3, TitledSlide(longText)}});
  std::uint64_t bytesRead = 0;
  EXPECT_EQ(HeadingOf(file, &bytesRead), "First");
  EXPECT_LT(bytesRead, 64 * 1024u) << "of a file of " << file.size() << " bytes";
}

TEST(PowerPointHeading, FollowsACycleOfEditsOnce) {
  TPresentationBuilder builder = TwoEdits();
  // The newest edit already leads to the oldest; linking the oldest to the newest closes the loop.
  // "New" must still win although the walk could come round to it again.
  builder.LinkEdit(builder.Edits().front(), builder.Edits().back());
  std::uint64_t bytesRead = 0;
  EXPECT_EQ(HeadingOf(builder.File(), &bytesRead), "New");
  // The file is a few sectors; the cycle followed up to the bound of edits would read ~200 KiB.
  EXPECT_LT(bytesRead, 16 * 1024u);
}

TEST(PowerPointHeading, FollowsNoMoreEditsThanItsBound) {
  const auto chain = [](std::size_t edits) {
    TPresentationBuilder builder;
    builder.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}})}));
    builder.Object(kSlideId, TitledSlide(u"Oldest"));
    // Objects belong to the next Edit() call, so only the first edit lists the document and the
    // slide, and the later ones add nothing but distance. With kMaxUserEdits edits the oldest is
    // the last one within reach; one more puts it outside.
    for (std::size_t i = 0; i < edits; ++i) builder.Edit();
    return builder.File();
  };
  EXPECT_EQ(HeadingOf(chain(ppt::TPersistDirectory::kMaxUserEdits)), "Oldest");
  EXPECT_EQ(HeadingOf(chain(ppt::TPersistDirectory::kMaxUserEdits + 1)), "");
}

TEST(PowerPointHeading, KeepsNoMorePersistDirectoriesThanTheirBound) {
  const auto directory = [](std::uint32_t aliases) {
    TPresentationBuilder builder;
    builder.Object(TPresentationBuilder::kDocumentId, Document({SlideList({{kSlideId, {}}})}));
    builder.Object(kSlideId, TitledSlide(u"Listed"));
    // The ids start at 16 to stay clear of the slide's id. With kMaxDirectoryBytes / 4 aliases the
    // offsets alone come to about the bound, and those of the document and the slide are added to
    // them.
    for (std::uint32_t id = 16; id < 16 + aliases; ++id) builder.Alias(id, 0);
    builder.Edit();
    return builder.File();
  };
  EXPECT_EQ(HeadingOf(directory(1000)), "Listed");
  // Four bytes an offset: this many pass the bound even without the entries' own fields.
  EXPECT_EQ(HeadingOf(directory(ppt::TPersistDirectory::kMaxDirectoryBytes / 4)), "");
}

TEST(PowerPointHeading, WalksIntoNoMoreGroupsThanItsBound) {
  // The walk is inside the drawing, the OfficeArtDgContainer and the top group before the groups
  // added here, and enters the text box's shape last.
  const auto nested = [](std::size_t groups) {
    TBytes shape = TextBox({TextHeader(kTitle), TextChars(u"Deep")});
    // Each turn wraps what was built so far, so the text box ends up innermost, below `groups`
    // groups.
    for (std::size_t i = 0; i < groups; ++i) shape = Group({shape});
    return OneSlide({}, {shape});
  };
  // Three containers come before the added groups and the shape comes after them: 3 +
  // (kMaxRecordNesting - 4) + 1 is exactly the bound. The next line adds one group and passes it
  // by one.
  EXPECT_EQ(HeadingOf(nested(kMaxRecordNesting - 4)), "Deep");
  EXPECT_EQ(HeadingOf(nested(kMaxRecordNesting - 3)), "");
}

TEST(PowerPointHeading, ReadsNoMoreRecordsThanItsBound) {
  const auto slide = [](std::size_t fillers) {
    // Empty records cost a read each but hardly any bytes, so it is the count of records that runs
    // out. They are placed ahead of the title, which is then never reached once they use up the
    // whole allowance.
    const std::vector<TBytes> before(fillers, Record(0xF118, {}));
    return OneEditFile({SlideList({{kSlideId, {}}})},
                       {{kSlideId, Slide({TextBox({TextHeader(kTitle), TextChars(u"After")})}, before)}});
  };
  EXPECT_EQ(HeadingOf(slide(1000)), "After");
  EXPECT_EQ(HeadingOf(slide(TRecordStream::kMaxRecordsRead)), "");
}

TEST(PowerPointHeading, ReadsNoMoreTextThanItsBound) {
  const auto slide = [](std::size_t spaces) {
    return OneSlide({}, {TextBox({TextHeader(kTitle), TextChars(std::u16string(spaces, u' ') + u"Late")})});
  };
  // Leading spaces are dropped from the heading but still count as text read: 1000 spaces and
  // "Late" make 2008 bytes. With kMaxPowerPointTextBytes / 2 spaces the padding alone fills the
  // bound and "Late" adds 8 bytes, and the result is an empty heading, not a shortened one.
  EXPECT_EQ(HeadingOf(slide(1000)), "Late");
  EXPECT_EQ(HeadingOf(slide(kMaxPowerPointTextBytes / 2)), "") << "a text that passes the bound does not count";
}

}  // namespace
}  // namespace quorvane
