#pragma once
// The heading of a WordprocessingML document (.docx, .docm, .dotx and the strict form): the first
// non-empty paragraph of the body styled as the title, else the first non-empty paragraph.
#include <optional>
#include <set>
#include <string>

#include "packages/heading_part.h"

namespace quorvane {

// The identifiers of the styles in a styles part (w:styles), or in the w:styles of a Word 2003 XML
// document (w:wordDocument), whose name is "Title" in any case:
// Word stores the names of built-in styles in English whatever the language ([ECMA-376] Part 1,
// 17.7.4.9).
std::set<std::string> TitleStyleIds(const TPartFeed& stylesPart);

// The heading of a main document part, as HeadingText gives it ("" for none); nullopt when the
// part's root is no w:document (or Word 2003 XML's w:wordDocument). Paragraphs (w:p) of w:body
// count in document order, tables included, paragraphs inside other paragraphs (text boxes) not; a
// paragraph's text is its runs' w:t, with w:tab, w:br and w:cr as a space; deleted text (w:del,
// w:moveFrom, w:delText) and field instructions (w:instrText) are no text. A paragraph is the title
// when its w:pStyle is one of `titleStyleIds`.
std::optional<std::string> WordDocumentHeading(const TPartFeed& documentPart,
                                               const std::set<std::string>& titleStyleIds);

// Whether `namespaceUri` is WordprocessingML's main namespace, transitional, strict or Word 2003's.
bool IsWordNamespace(std::string_view namespaceUri);

}  // namespace quorvane
