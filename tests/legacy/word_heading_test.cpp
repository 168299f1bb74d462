// The heading of Word 97 documents built byte by byte: the Title style, the fallback to the first
// paragraph with text, fields, table cells, 8-bit and 16-bit pieces, refusals, broken structures and
// the bounds of the walk.
#include <gtest/gtest.h>

#include <functional>

#include "legacy/word_heading.h"
#include "legacy/word_paragraphs.h"
#include "storage/structured_storage.h"
#include "tests/legacy/word_document_builder.h"
#include "tests/support/compound_file_writer.h"

namespace quorvane {
namespace {

using test::TWordDocumentBuilder;
using test::TWordStreams;

// These are positions in the stylesheet, not built-in identifiers: kTitle is slot 2, which holds
// sti 62. A case that calls Styles gives the same numbers another meaning.
constexpr std::uint16_t kNormal = 0;  // istds of the builder's default stylesheet
constexpr std::uint16_t kHeading1 = 1;
constexpr std::uint16_t kTitle = 2;

// Goes through the in-memory storage with no failure point set, so a case fails or passes on the
// bytes of its two streams alone.
std::string Heading(const TWordStreams& streams) { return ReadWordHeading(*streams.Storage()); }

// Three plain paragraphs around a title-styled one.
TWordDocumentBuilder TitledDocument() {
  TWordDocumentBuilder builder;
  // The fourth paragraph has no style in the list and so gets istd 0. Cases that lose the styles
  // expect "Early notes", the first paragraph with text, which tells a lost style apart from lost
  // text.
  builder.Piece16(u"Early notes\rSecond line\rThe Real Title\rBody text\r").ParagraphStyles({kNormal, kNormal, kTitle});
  return builder;
}

// The document with the structure of FIB pair `pair` (1 stylesheet, 12 and 13 bin tables) moved past
// the end of the table stream.
TWordStreams PairPastTheTable(const TWordDocumentBuilder& builder, std::size_t pair) {
  TWordStreams s = builder.Build();
  // The sum walks the FIB: 32 bytes of base and a 2-byte count, 14 words, a count, 22 longs, a
  // count, then 8 bytes per pair. Pair 13 thus starts at 154 + 104 = 258. Only the offset half is
  // replaced; the length keeps its built value, so the structure looks present but lies out of
  // reach.
  s.PutU32(s.wordDocument, 34 + 28 + 2 + 88 + 2 + pair * 8, 0x00FFFFFF);
  return s;
}

// `make` is a function so that a document is built when its test runs, not when the cases are
// registered. `label` becomes part of the test's name, so within one suite it must be unique and
// hold only letters, digits and underscores.
struct TCase {
  const char* label;
  std::function<TWordStreams()> make;
  std::string expected;
};

// The parameterized suites run as Text/DocHeading, Refused/DocHeading and Broken/DocHeading, so
// the plain TEST(DocHeading, ...) tests further down form a suite of their own.
class DocHeading : public ::testing::TestWithParam<TCase> {};

TEST_P(DocHeading, Reads) { EXPECT_EQ(Heading(GetParam().make()), GetParam().expected); }

// What the text and the styles give.
INSTANTIATE_TEST_SUITE_P(
    Text, DocHeading,
    ::testing::Values(
        TCase{"title_style_after_plain_paragraphs", [] { return TitledDocument().Build(); }, "The Real Title"},
        TCase{"section_labels_and_garbled_lines_are_passed_over",
              [] {
                // Both title-styled paragraphs, "Table of Contents" and "Chapter 1: Preface", are
                // section labels and do not count. The fallback then has to skip "Draft" and the
                // garbled line as well before it reaches a plain paragraph it can use.
                return TWordDocumentBuilder()
                    .Piece16(u"Table of Contents\rDraft\r465\"798;:<4>\rThe Real Title\rChapter 1: Preface\r")
                    .ParagraphStyles({kTitle, kNormal, kNormal, kNormal, kTitle})
                    .Build();
              },
              "The Real Title"},
        TCase{"first_paragraph_with_text_without_title",
              [] { return TWordDocumentBuilder().Piece16(u"\r \t \rFirst line\rSecond\r").Build(); }, "First line"},
        TCase{"heading_1_does_not_win_over_the_first_line",
              [] {
                // Heading 1 gets no preference: with no Title style in the document, the order of
                // the paragraphs decides.
                return TWordDocumentBuilder()
                    .Piece16(u"Report of the year\rIntroduction\r")
                    .ParagraphStyles({kNormal, kHeading1})
                    .Build();
              },
              "Report of the year"},
        TCase{"empty_title_paragraph_does_not_count",
              [] {
                // The first title paragraph holds a tab, a space and a field whose result is
                // empty, so nothing visible is left of it. The search has to go on to the later
                // title instead of settling for "First".
                return TWordDocumentBuilder()
                    .Piece16(u"\t \x13PAGE\x14\x15\rFirst\rSecond title\r")
                    .ParagraphStyles({kTitle, kNormal, kTitle})
                    .Build();
              },
              "Second title"},
        TCase{"field_keeps_its_result",
              [] {
                // 0x13 opens a field, 0x14 ends its instruction and 0x15 closes it, so only the
                // "3" between the last two is kept. The literal is split because the hex escape
                // \x14 would otherwise take the digit 3 into itself.
                return TWordDocumentBuilder()
                    .Piece16(
                        u"Page \x13 PAGE \\* MERGEFORMAT \x14"
                        u"3\x15 of 5\r")
                    .Build();
              },
              "Page 3 of 5"},
        TCase{"nested_field_in_an_instruction_is_instruction",
              [] {
                // The inner field's result, 2020, still lies inside the outer field's instruction
                // and stays hidden. Only what follows the outer 0x14 shows, which takes a count of
                // nesting depth rather than a single flag.
                return TWordDocumentBuilder()
                    .Piece16(
                        u"\x13 IF \x13 DATE \x14"
                        u"2020\x15 = 2020 \x14Yes\x15!\r")
                    .Build();
              },
              "Yes!"},
        TCase{"field_result_over_paragraphs",
              [] {
                // The field stays open across two paragraph marks, and its first result paragraph
                // is the heading, with the tab turned into a space. The literal is split before
                // "Chapter" and "Body" because C and B are hex digits and would extend the escape.
                return TWordDocumentBuilder()
                    .Piece16(
                        u"\x13 TOC \\o \x14"
                        u"Chapter\tOne\rChapter Two\r\x15"
                        u"Body\r")
                    .Build();
              },
              "Chapter One"},
        TCase{"field_without_separator_shows_nothing",
              [] { return TWordDocumentBuilder().Piece16(u"\x13 SYMBOL 183 \x15\rBullet\r").Build(); }, "Bullet"},
        TCase{"stray_separator_and_end_are_dropped",
              [] { return TWordDocumentBuilder().Piece16(u"Alpha\x14 Beta\x15 Gamma\r").Build(); }, "Alpha Beta Gamma"},
        TCase{"each_table_cell_is_a_paragraph",
              [] { return TWordDocumentBuilder().Piece16(u"\x07Name\x07Value\x07\x07").Build(); }, "Name"},
        TCase{"title_styled_table_cell",
              [] {
                // Each 0x07 ends a paragraph, including the lone one that closes the row. "Heading
                // cell" is therefore the fourth paragraph, and its style is the fourth in the
                // list.
                return TWordDocumentBuilder()
                    .Piece16(u"Name\x07Value\x07\x07Heading cell\x07\x07")
                    .ParagraphStyles({kNormal, kNormal, kNormal, kTitle})
                    .Build();
              },
              "Heading cell"},
        TCase{"tab_line_and_page_break_are_spaces",
              [] { return TWordDocumentBuilder().Piece16(u"One\tTwo\vThree\fFour\r").Build(); }, "One Two Three Four"},
        TCase{"other_controls_are_dropped",
              [] { return TWordDocumentBuilder().Piece16(u"\x01Pic\x08ture\x02 no\x1Fte\x05\r").Build(); },
              "Picture note"},
        TCase{"non_breaking_hyphen_is_a_hyphen", [] { return TWordDocumentBuilder().Piece16(u"e\x1Email\r").Build(); },
              "e-mail"},
        TCase{"8_bit_piece_is_windows_1252",
              [] {
                // Bytes 0x93, 0x94 and 0x80 are curly quotes and the euro sign in Windows-1252 but
                // control codes in Latin-1, so a plain widening of the bytes would not give this
                // text. The literal is split because the C of "Caf" is a hex digit.
                return TWordDocumentBuilder()
                    .Piece8(
                        "\x93"
                        "Caf\xE9\x94 Men\xFC \x80 5\r")
                    .Build();
              },
              "\u201C"
              "Caf\u00E9\u201D Men\u00FC \u20AC 5"},
        TCase{"16_bit_piece_is_utf_16",
              [] { return TWordDocumentBuilder().Piece16(u"Ελληνικά 日本語 \U0001F600\r").Build(); },
              "Ελληνικά 日本語 \U0001F600"},
        TCase{"one_paragraph_over_8_and_16_bit_pieces",
              [] { return TWordDocumentBuilder().Piece8("Caf\xE9 ").Piece16(u"Ελλάδα").Piece8(" bar\r").Build(); },
              "Caf\u00E9 Ελλάδα bar"},
        TCase{"surrogate_pair_split_by_two_pieces",
              [] { return TWordDocumentBuilder().Piece16(u"Smile\xD83D").Piece16(u"\xDE00 Bright\r").Build(); },
              "Smile\U0001F600 Bright"},
        TCase{"title_in_a_later_8_bit_piece",
              [] {
                // An 8-bit piece stores its offset doubled, with bit 0x40000000 set. The second
                // piece starts at byte 1024 + 6 = 1030 and is stored as 2060 plus the flag. The
                // halved value has to be used to look up its style too, as the property runs are
                // kept by byte offset.
                return TWordDocumentBuilder()
                    .Piece8("Intro\r")
                    .Piece8("Title here\r")
                    .ParagraphStyles({kNormal, kTitle})
                    .Build();
              },
              "Title here"},
        TCase{"text_past_ccp_text_is_not_the_main_text",
              [] { return TWordDocumentBuilder().Piece16(u"\rFootnote text\r").CcpText(1).Build(); }, ""},
        TCase{"last_paragraph_without_a_mark",
              [] { return TWordDocumentBuilder().Piece16(u"No mark at the end").Build(); }, "No mark at the end"},
        TCase{"property_modifiers_before_the_piece_table", [] { return TitledDocument().PropertyModifiers(3).Build(); },
              "The Real Title"},
        TCase{"empty_style_slot",
              [] {
                // An empty slot is only a 2-byte zero length, yet it still takes up an index. If
                // it were skipped without being counted, istd 2 would no longer lead to the Title
                // style.
                return TWordDocumentBuilder()
                    .Piece16(u"Alpha\rBeta\r")
                    .Styles({test::kStiNormal, test::kEmptyStyleSlot, test::kStiTitleStyle})
                    .ParagraphStyles({1, 2})
                    .Build();
              },
              "Beta"},
        TCase{"title_is_the_built_in_identifier_not_the_index",
              [] {
                // Here Title sits in slot 1 and a user style in slot 2, so a reader that took istd
                // 2 for the title would answer "Alpha".
                return TWordDocumentBuilder()
                    .Piece16(u"Alpha\rBeta\r")
                    .Styles({test::kStiNormal, test::kStiTitleStyle, test::kStiUser})
                    .ParagraphStyles({2, 1})
                    .Build();
              },
              "Beta"},
        TCase{"style_index_past_the_stylesheet",
              [] {
                // This second call replaces the whole list from TitledDocument. The stylesheet has
                // slots 0 to 2, so 7 and 9 name no style and no paragraph counts as a title.
                return TitledDocument().ParagraphStyles({0, 7, 9}).Build();
              },
              "Early notes"},
        TCase{"title_on_a_later_page_of_properties",
              [] {
                // The builder puts 20 runs on a page, so these 51 paragraphs fill pages of 20, 20
                // and 11. The title's run is the last one on the third page, which is found only
                // through the bin table.
                std::u16string text;
                for (int i = 0; i < 50; ++i)
                  text += u"Paragraph " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"\r";
                text += u"Late title\r";
                std::vector<std::uint16_t> styles(50, kNormal);
                styles.push_back(kTitle);
                return TWordDocumentBuilder().Piece16(text).ParagraphStyles(styles).Build();
              },
              "Late title"},
        TCase{"tracked_deletion_is_not_text",
              [] { return TWordDocumentBuilder().Piece16(u"Old Budget 2004\r").Deleted(0, 4).Build(); }, "Budget 2004"},
        TCase{"tracked_deletion_in_an_8_bit_piece",
              [] { return TWordDocumentBuilder().Piece8("Caf\xE9 old\r").Deleted(4, 8).Build(); }, "Caf\u00E9"},
        TCase{"deleted_paragraph",
              [] { return TWordDocumentBuilder().Piece16(u"Deleted line\rKept\r").Deleted(0, 13).Build(); }, "Kept"},
        TCase{"deleted_mark_joins_the_paragraph_to_the_next",
              [] {
                // Characters 0 to 4 are "Intro" and character 5 is its mark. With the mark
                // deleted, the paragraph runs on to the mark after "Title part", whose run carries
                // the Title style.
                return TWordDocumentBuilder()
                    .Piece16(u"Intro\rTitle part\rBody\r")
                    .ParagraphStyles({kNormal, kTitle})
                    .Deleted(5, 6)
                    .Build();
              },
              "IntroTitle part"},
        TCase{"table_stream_0", [] { return TitledDocument().TableStream0().Build(); }, "The Real Title"}),
    [](const auto& info) { return std::string(info.param.label); });

// Files that are no Word 97 document, or cannot be read, give no heading.
INSTANTIATE_TEST_SUITE_P(
    Refused, DocHeading,
    ::testing::Values(TCase{"encrypted", [] { return TitledDocument().Encrypted().Build(); }, ""},
                      TCase{"word_95", [] { return TitledDocument().Fib(0x0068).Build(); }, ""},
                      TCase{"fib_192", [] { return TitledDocument().Fib(192).Build(); }, ""},
                      TCase{"fib_193", [] { return TitledDocument().Fib(193).Build(); }, "The Real Title"},
                      TCase{"fib_of_word_2007", [] { return TitledDocument().Fib(0x0112).Build(); }, "The Real Title"},
                      TCase{"not_a_word_identifier",
                            [] {
                              // The builder writes 0xA5EC here. The rest of the document stays
                              // readable, so the empty result comes from the identifier alone.
                              TWordStreams s = TitledDocument().Build();
                              s.PutU16(s.wordDocument, 0, 0xA5DC);
                              return s;
                            },
                            ""},
                      TCase{"other_table_stream_than_the_flag_says",
                            [] {
                              // The FIB flag 0x0200 still asks for 1Table, while the only table
                              // stream present is now called 0Table.
                              TWordStreams s = TitledDocument().Build();
                              s.tableName = u"0Table";
                              return s;
                            },
                            ""},
                      TCase{"fib_cut_before_the_piece_table_pair",
                            [] {
                              // The Clx pair starts at 154 + 33 * 8 = 418, so a cut at 400 removes
                              // it while the pairs for the stylesheet and the bin tables, at 162,
                              // 250 and 258, remain.
                              TWordStreams s = TitledDocument().Build();
                              s.wordDocument.resize(400);
                              return s;
                            },
                            ""},
                      TCase{"fib_with_too_few_pairs",
                            [] {
                              // A count of 33 covers pairs 0 to 32, one short of the Clx pair at
                              // index 33. The pair's bytes are still in the stream, so the reader
                              // has to respect the count.
                              TWordStreams s = TitledDocument().Build();
                              s.PutU16(s.wordDocument, 34 + 28 + 2 + 88, 33);
                              return s;
                            },
                            ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A broken piece table loses the text; broken properties lose only the styles.
INSTANTIATE_TEST_SUITE_P(
    Broken, DocHeading,
    ::testing::Values(
        TCase{"clx_of_unknown_type",
              [] {
                // With no property modifiers the Clx begins right at the piece table's marker,
                // 0x02. A modifier begins with 0x01, and 0x03 is neither.
                TWordStreams s = TitledDocument().Build();
                s.table[s.clxOffset] = 0x03;
                return s;
              },
              ""},
        TCase{"property_modifier_running_past_the_clx",
              [] {
                // One modifier takes 6 bytes: the marker, a 2-byte length and 3 bytes of data. A
                // Clx length of 4 ends inside it, before the piece table.
                TWordStreams s = TitledDocument().PropertyModifiers(1).Build();
                s.PutU32(s.wordDocument, 34 + 28 + 2 + 88 + 2 + 33 * 8 + 4, 4);  // lcbClx
                return s;
              },
              ""},
        TCase{"piece_table_larger_than_the_clx",
              [] {
                // The four bytes before the piece table are its length, which for one piece is 4 +
                // 12 = 16.
                TWordStreams s = TitledDocument().Build();
                s.PutU32(s.table, s.pieceTableOffset - 4, 0x7FFFFFFF);
                return s;
              },
              ""},
        TCase{"clx_past_the_table_stream",
              [] {
                // The Clx is the last structure in the table stream, so dropping a single byte
                // leaves its stated end one past the stream.
                TWordStreams s = TitledDocument().Build();
                s.table.resize(s.table.size() - 1);
                return s;
              },
              ""},
        TCase{"piece_with_no_character",
              [] {
                // With one piece the table starts with two character positions, 0 and the text's
                // length. Setting the second to 0 makes the piece empty.
                TWordStreams s = TitledDocument().Build();
                s.PutU32(s.table, s.pieceTableOffset + 4, 0);
                return s;
              },
              ""},
        TCase{"first_piece_not_at_cp_0",
              [] {
                TWordStreams s = TitledDocument().Build();
                s.PutU32(s.table, s.pieceTableOffset, 1);
                return s;
              },
              ""},
        TCase{"piece_past_the_stream",
              [] {
                // Two positions take 8 bytes and the piece's entry opens with 2 more, so this is
                // its offset. The value leaves bit 0x40000000 clear: the piece still reads as
                // 16-bit, only far past the end of the stream.
                TWordStreams s = TitledDocument().Build();
                s.PutU32(s.table, s.pieceTableOffset + 8 + 2, 0x3FFFFFF0);
                return s;
              },
              ""},
        TCase{"pieces_end_before_ccp_text",
              [] { return TWordDocumentBuilder().Piece16(u"Kept\rCut").CcpText(1000).Build(); }, "Kept"},
        TCase{
            "stream_cut_inside_the_second_paragraph",
            [] {
              // Nine characters are kept: "First", its mark and "Sec". The property pages come
              // after the text, so the cut takes them too, and the result rests on the one
              // paragraph that is still whole.
              TWordStreams s = TWordDocumentBuilder().Piece16(u"First\rSecond\r").ParagraphStyles({0, kTitle}).Build();
              s.wordDocument.resize(s.textOffset + 2 * 9);
              return s;
            },
            "First"},
        TCase{"page_of_properties_past_the_stream",
              [] {
                // A page is 512 bytes with its run count in the last one, so this cuts off just
                // that byte of the first page, along with the pages behind it.
                TWordStreams s = TitledDocument().Build();
                s.wordDocument.resize(s.firstPageOffset + 511);
                return s;
              },
              "Early notes"},
        TCase{"page_with_no_run",
              [] {
                TWordStreams s = TitledDocument().Build();
                s.wordDocument[s.firstPageOffset + 511] = 0;
                return s;
              },
              "Early notes"},
        TCase{"page_with_more_runs_than_fit",
              [] {
                // 30 runs would need 31 offsets of 4 bytes and 30 entries of 13, or 514 bytes,
                // which is more than the page holds. 29 would still fit, at 497.
                TWordStreams s = TitledDocument().Build();
                s.wordDocument[s.firstPageOffset + 511] = 0x1E;
                return s;
              },
              "Early notes"},
        TCase{"properties_running_into_the_run_count",
              [] {
                TWordStreams s = TitledDocument().Build();
                // the title's run (the third, cb' form) moved to the page's last bytes
                s.wordDocument[s.firstPageOffset + 5 * 4 + 2 * 13] = 254;
                // 254 * 2 puts the properties at byte 508. A first byte of 0 and a second of 1
                // announce 2 more bytes, at 510 and 511, and 511 is the run count, so the style
                // index cannot lie there.
                s.wordDocument[s.firstPageOffset + 508] = 0;
                s.wordDocument[s.firstPageOffset + 509] = 1;
                return s;
              },
              "Early notes"},
        TCase{"bin_table_past_the_table_stream", [] { return PairPastTheTable(TitledDocument(), 13); }, "Early notes"},
        TCase{"character_properties_past_the_table_stream",
              [] { return PairPastTheTable(TWordDocumentBuilder().Piece16(u"Old Budget\r").Deleted(0, 4), 12); },
              "Old Budget"},
        TCase{"stylesheet_past_the_table_stream", [] { return PairPastTheTable(TitledDocument(), 1); }, "Early notes"},
        TCase{"stylesheet_claiming_more_styles_than_it_holds",
              [] {
                TWordStreams s = TitledDocument().Build();
                // The count claims 65535 styles where three are stored. Title is in slot 2, before
                // the data runs out, so the styles that can be read still have to be used.
                s.PutU16(s.table, s.stylesheetOffset + 2, 0xFFFF);
                return s;
              },
              "The Real Title"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DocHeading, NoWordDocumentStreamGivesNothing) {
  test::MemoryStorage storage;
  storage.AddStream(u"1Table", TitledDocument().Build().table);
  // A storage without the stream gives an empty heading rather than an exception.
  EXPECT_EQ(ReadWordHeading(storage), "");
}

TEST(DocHeading, ChainBrokenInsideTheTextKeepsTheParagraphsBeforeIt) {
  // The first paragraph fills the mini sector at 1024; the title-styled second one starts in the
  // next, which the broken chain no longer reaches.
  const TWordStreams streams =
      TWordDocumentBuilder().Piece16(u"First paragraph long enough.\rTitle\r").ParagraphStyles({0, kTitle}).Build();
  // The sector arithmetic below relies on the text starting at 1024, so a change in the builder's
  // layout stops the test here instead of breaking the chain in the wrong place.
  ASSERT_EQ(streams.textOffset, 1024u);
  TCompoundFileWriter writer;
  const std::uint32_t id = writer.AddStream(u"WordDocument", streams.wordDocument);
  writer.AddStream(streams.tableName, streams.table);
  TCompoundFile file = writer.Build();
  // The document stream comes to 2560 bytes, below the 4096 at which a compound file moves a
  // stream to regular sectors. Only then is the mini FAT the chain to break.
  ASSERT_TRUE(file.inMiniStream[id]);
  // Mini sectors are 64 bytes, so the text begins in the stream's 17th, at index 16. Ending the
  // chain there makes the data stop at byte 1088, while the first paragraph's 29 characters end at
  // 1082. This counts on the writer giving the stream consecutive mini sectors.
  file.SetMiniFatEntry(file.startSector[id] + 1024 / 64, kCfbEndOfChain);
  EXPECT_EQ(ReadWordHeading(*OpenRootStorage(std::make_shared<MemoryByteSource>(file.bytes))),
            "First paragraph long enough.");
}

TEST(DocHeading, ReadsTheSameFromACompoundFile) {
  auto root = OpenRootStorage(std::make_shared<MemoryByteSource>(TitledDocument().Build().CompoundFile()));
  EXPECT_EQ(ReadWordHeading(*root), "The Real Title");
}

// Only the first 200 paragraphs with text are looked at for the title; empty ones do not count.
TEST(DocHeading, LooksAtTheFirst200ParagraphsWithText) {
  // With 199 lines before it the title is the 200th paragraph with text and is still seen; with
  // 200 it is the 201st, and the first line wins.
  for (const int plain : {199, 200}) {
    std::u16string text;
    std::vector<std::uint16_t> styles;
    for (int i = 0; i < plain; ++i) {
      // Each round adds one paragraph with text and one empty, hence two styles. If empty ones
      // counted, the title would already be out of reach in the 199 case.
      text += u"line\r\r";
      styles.insert(styles.end(), {kNormal, kNormal});
    }
    text += u"Title\r";
    styles.push_back(kTitle);
    const std::string heading = Heading(TWordDocumentBuilder().Piece16(text).ParagraphStyles(styles).Build());
    EXPECT_EQ(heading, plain == 199 ? "Title" : "line") << plain << " plain paragraphs before the title";
  }
}

// The walk reads at most kMaxWordTextBytes of stored text; a paragraph it cuts does not count.
TEST(DocHeading, ReadsNoMoreThanTheTextBound) {
  const std::size_t bound = kMaxWordTextBytes;
  struct TBoundCase {
    bool compressed;
    std::size_t spaces;  // before "Title\r"
    std::string expected;
  };
  // "Title" and its mark are 6 characters, so bound - 6 spaces make the text exactly as long as
  // the bound, and one space more pushes the mark past it. A 16-bit character takes two bytes, so
  // the same edge lies at half as many characters. The cut paragraph is the only one, which leaves
  // the heading empty.
  for (const TBoundCase& c : {TBoundCase{true, bound - 6, "Title"}, TBoundCase{true, bound - 5, ""},
                              TBoundCase{false, bound / 2 - 6, "Title"}, TBoundCase{false, bound / 2 - 5, ""}}) {
    TWordDocumentBuilder builder;
    if (c.compressed) {
      builder.Piece8(std::string(c.spaces, ' ') + "Title\r");
    } else {
      builder.Piece16(std::u16string(c.spaces, u' ') + u"Title\r");
    }
    EXPECT_EQ(Heading(builder.ParagraphStyles({kTitle}).Build()), c.expected)
        << (c.compressed ? "8" : "16") << "-bit, " << c.spaces << " spaces";
  }
}

// A title at the start of a long document with many pieces is found without reading its text: what
// is read is the compound file's tables (a FAT of 64 KiB for 8 MiB), the piece table's first batch
// and a page of properties near the end.
TEST(DocHeading, ReadsOnlyTheStartOfALongDocument) {
  TWordDocumentBuilder builder;
  builder.Piece16(u"Early title\r");
  // These pieces hold 20000 * 401 = 8,020,000 bytes, a little under 8 MiB. The property pages and
  // the piece table carry the file over the size checked below.
  for (int i = 0; i < 20000; ++i) builder.Piece8(std::string(400, 'x') + "\r");
  builder.ParagraphStyles({kTitle});
  const std::vector<std::uint8_t> file = builder.Build().CompoundFile();
  auto source = std::make_shared<MemoryByteSource>(file);
  auto root = OpenRootStorage(source);
  EXPECT_EQ(ReadWordHeading(*root), "Early title");
  EXPECT_GT(file.size(), 8u << 20);
  // The source counts what is read from the opening of the storage onwards. The piece table alone
  // is 4 + 12 * 20001 = 240,016 bytes, so reading it whole on top of the FAT would already break
  // this limit of 262,144.
  EXPECT_LT(source->BytesRead(), 256u << 10);
}

}  // namespace
}  // namespace quorvane
