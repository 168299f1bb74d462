#pragma once
// The properties of a PDF's XMP metadata packet (the catalog's /Metadata stream, ISO 32000-1
// 14.3.2; XMP Specification Part 1), read with the package reader's XML rules: namespaces decide,
// no DTD, no entities.
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace quorvane {

// Texts are UTF-8, "" when absent; dates local, 0 when absent.
struct TXmpProperties {
  std::string Title;        // dc:title: the x-default alternative, else the first
  std::string Subject;      // dc:description: the same
  std::string Author;       // dc:creator: the items joined with "; "
  std::string Keywords;     // pdf:Keywords, else the items of dc:subject joined with "; "
  TDateTime Created = 0;    // xmp:CreateDate
  TDateTime LastSaved = 0;  // xmp:ModifyDate
};

// Reads a packet whose root is x:xmpmeta (or any element) holding rdf:RDF, or is rdf:RDF itself. A
// property is a child element or an attribute of an rdf:Description under rdf:RDF, the first one
// wins; rdf:Bag, rdf:Seq and rdf:Alt are read alike, and a plain text where a list is expected is
// the value. A packet that breaks off keeps what was complete before the break.
TXmpProperties ReadXmpPacket(std::string_view packet);

}  // namespace quorvane
