#pragma once
// Which kind of document a qualifying file is.
#include <string_view>

namespace quorvane {

enum class TDocumentFormat { Cfb, Ooxml, Odf, FlatOdf, OfficeXml, Pdf };

// The short name the command line writes: "cfb", "ooxml", "odf", "flat-odf", "office-xml", "pdf".
std::string_view FormatName(TDocumentFormat format);

}  // namespace quorvane
