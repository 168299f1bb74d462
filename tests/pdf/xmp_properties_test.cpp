/*
 * Feeds hand-written XMP packets to ReadXmpPacket and compares the title, subject, author,
 * keywords and dates that come out. Packet wraps rdf:Description elements in the envelope that
 * producers write, Read parses the result, and Local builds the expected dates. The later tests
 * turn to input that is misplaced, cut short, headed by a document type or longer than the
 * reader's bounds, where the text kept is as important as the text dropped.
 */
#include "pdf/xmp_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "packages/xml_property_reader.h"
#include "platform/text_bound.h"
#include "tests/support/scoped_time_zone.h"

namespace quorvane {
namespace {

// Begins with a space because it is pasted directly after an element name or another attribute.
const std::string kNamespaces =
    R"( xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:dc="http://purl.org/dc/elements/1.1/")"
    R"( xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:pdf="http://ns.adobe.com/pdf/1.3/")";

// A packet as producers write it: the xpacket wrapper, x:xmpmeta, rdf:RDF and `descriptions`.
std::string Packet(const std::string& descriptions) {
  return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF" +
         kNamespaces + ">" + descriptions + "</rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

TXmpProperties Read(const std::string& packet) { return ReadXmpPacket(packet); }

// Uses EXPECT_TRUE because gtest's ASSERT macros cannot return from a function that yields a
// value; a date that fails to encode marks the test failed.
TDateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second}, value));
  return value;
}

TEST(XmpPropertiesTest, ReadsTheFieldsOfTheirListsAsProducersWriteThem) {
  // Fixes the local zone so the offset has one right answer: 14:07:33+01:00 is 13:07:33 in UTC,
  // the value expected below.
  test::ScopedTimeZone zone("UTC");
  const TXmpProperties p = Read(Packet(R"(<rdf:Description rdf:about="">
      <dc:title><rdf:Alt><rdf:li xml:lang="de">Titel</rdf:li><rdf:li xml:lang="X-Default">Title</rdf:li></rdf:Alt></dc:title>
      <dc:description><rdf:Alt><rdf:li xml:lang="en">First</rdf:li><rdf:li xml:lang="fr">Second</rdf:li></rdf:Alt></dc:description>
      <dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li> </rdf:li><rdf:li>Bob &amp; Co</rdf:li></rdf:Seq></dc:creator>
      <dc:subject><rdf:Bag><rdf:li>alpha</rdf:li><rdf:li>beta</rdf:li></rdf:Bag></dc:subject>
      <xmp:CreateDate>2004-03-05T14:07:33+01:00</xmp:CreateDate>
      <xmp:ModifyDate>2005-06-07</xmp:ModifyDate>
    </rdf:Description>)"));
  EXPECT_EQ(p.Title, "Title");    // x-default, whatever its case
  EXPECT_EQ(p.Subject, "First");  // no x-default: the first
  // The list item holding only a space is dropped rather than joined as an empty name, and the
  // entity is decoded.
  EXPECT_EQ(p.Author, "Ann; Bob & Co");
  EXPECT_EQ(p.Keywords, "alpha; beta");  // dc:subject when there is no pdf:Keywords
  EXPECT_DOUBLE_EQ(p.Created, Local(2004, 3, 5, 13, 7, 33));
  // A date without a time stands for midnight.
  EXPECT_DOUBLE_EQ(p.LastSaved, Local(2005, 6, 7));
}

// The first description to give a property wins, so "later" and "Third" are ignored, and
// dc:subject is not consulted once pdf:Keywords is found. Surrounding spaces are trimmed, but the
// one inside "one, two" stays.
TEST(XmpPropertiesTest, TakesAttributesPlainTextsAndTheFirstOfSeveralDescriptions) {
  const TXmpProperties p = Read(
      Packet(R"(<rdf:Description rdf:about="" pdf:Keywords=" one, two " xmp:CreateDate="2001-02-03T04:05:06"/>)"
             R"(<rdf:Description rdf:about=""><dc:title> Plain </dc:title><dc:creator>Solo</dc:creator>)"
             R"(<pdf:Keywords>later</pdf:Keywords><dc:subject><rdf:Bag><rdf:li>ignored</rdf:li></rdf:Bag></dc:subject>)"
             R"(</rdf:Description>)"
             R"(<rdf:Description><dc:title>Third</dc:title></rdf:Description>)"));
  EXPECT_EQ(p.Title, "Plain");
  EXPECT_EQ(p.Author, "Solo");
  EXPECT_EQ(p.Keywords, "one, two");
  // The date carries no offset and is taken as local time unchanged, so this test needs no fixed
  // time zone.
  EXPECT_DOUBLE_EQ(p.Created, Local(2001, 2, 3, 4, 5, 6));
}

TEST(XmpPropertiesTest, ReadsAPacketWhoseRootIsRdfItself) {
  const TXmpProperties p = Read("<rdf:RDF" + kNamespaces + "><rdf:Description dc:title=\"Bare\"/></rdf:RDF>");
  EXPECT_EQ(p.Title, "Bare");
}

TEST(XmpPropertiesTest, ReadsNothingFromPacketsOfOtherShapes) {
  const std::string cases[] = {
      "",
      "not xml",
      // Properties outside rdf:RDF, and a description not under it, count for nothing.
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"" + kNamespaces + "><dc:title>Loose</dc:title></x:xmpmeta>",
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"" + kNamespaces +
          "><rdf:Description><dc:title>Loose</dc:title></rdf:Description></x:xmpmeta>",
      // Names in other namespaces are other properties.
      Packet(R"(<rdf:Description xmlns:t="urn:other"><t:title>Other</t:title></rdf:Description>)"),
  };
  // The last three packets do hold a title, so an empty result shows that its place or namespace
  // was checked.
  for (const std::string& packet : cases) EXPECT_EQ(Read(packet).Title, "") << packet;
}

TEST(XmpPropertiesTest, KeepsWhatWasCompleteBeforeABreakAndHonoursNoDtd) {
  const std::string cut = Packet("<rdf:Description><dc:title>Kept</dc:title><dc:creator>Cu");
  // The cut falls right after "Cu", leaving the creator and its ancestors unclosed; the title had
  // already closed and must survive.
  EXPECT_EQ(Read(cut.substr(0, cut.find("Cu") + 2)).Title, "Kept");
  // A document type ends the read before any entity it declares could be used.
  const std::string withDtd = "<!DOCTYPE x:xmpmeta [<!ENTITY t \"Entity\">]>" +
                              Packet("<rdf:Description><dc:title>&t;</dc:title></rdf:Description>");
  EXPECT_EQ(Read(withDtd).Title, "");
  // An unresolved &t; could by itself explain the empty title above. This packet uses no entity,
  // so only the document type can have stopped the read.
  const std::string harmlessDtd =
      "<!DOCTYPE x:xmpmeta>" + Packet("<rdf:Description><dc:title>Shown</dc:title></rdf:Description>");
  EXPECT_EQ(Read(harmlessDtd).Title, "");
}

TEST(XmpPropertiesTest, KeepsNoMoreItemsOfAListThanTheReadersBound) {
  std::string items;
  // Twice the bound, so the limit is certain to be passed.
  for (std::size_t i = 0; i < 2 * kMaxXmlItems; ++i) items += "<rdf:li>a</rdf:li>";
  const TXmpProperties p =
      Read(Packet("<rdf:Description><dc:creator><rdf:Seq>" + items + "</rdf:Seq></dc:creator></rdf:Description>"));
  // The separator holds no 'a', so counting that letter counts the items kept.
  EXPECT_EQ(static_cast<std::size_t>(std::count(p.Author.begin(), p.Author.end(), 'a')), kMaxXmlItems);
}

TEST(XmpPropertiesTest, KeepsListsWithinTheBoundOfAText) {
  std::string items;
  const std::string word(1000, 'w');
  // 200 words of 1000 bytes with 199 separators of 2 bytes would join to 200,398 bytes; the checks
  // below need that to exceed the text bound.
  for (int i = 0; i < 200; ++i) items += "<rdf:li>" + word + "</rdf:li>";
  const TXmpProperties p =
      Read(Packet("<rdf:Description><dc:creator><rdf:Seq>" + items + "</rdf:Seq></dc:creator></rdf:Description>"));
  EXPECT_LE(p.Author.size(), kMaxPropertyTextBytes);
  // Guards against cutting too early: the list may stop only when another separator and word, 1002
  // bytes together, would no longer fit.
  EXPECT_GT(p.Author.size(), kMaxPropertyTextBytes - word.size() - 2);
  EXPECT_EQ(p.Author.substr(0, word.size() + 2), word + "; ");
}

}  // namespace
}  // namespace quorvane
