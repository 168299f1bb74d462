#pragma once
// The record types and values of PowerPoint 97 files that the heading is read from ([MS-PPT]
// RecordTypeEnum, [MS-ODRAW] for the drawing records), and the streams that hold them.
#include <cstdint>
#include <string_view>

namespace quorvane::ppt {

inline constexpr std::u16string_view kDocumentStream = u"PowerPoint Document";
inline constexpr std::u16string_view kCurrentUserStream = u"Current User";

// The persistence records: [MS-PPT] 2.3.2 CurrentUserAtom, 2.3.3 UserEditAtom, 2.3.4
// PersistDirectoryAtom.
inline constexpr std::uint16_t kCurrentUserAtom = 0x0FF6;
inline constexpr std::uint16_t kUserEditAtom = 0x0FF5;
inline constexpr std::uint16_t kPersistDirectoryAtom = 0x1772;

// The document and its slides: [MS-PPT] 2.4.1 DocumentContainer, 2.4.14.3
// SlideListWithTextContainer, 2.4.14.5 SlidePersistAtom, 2.5.1 SlideContainer and its
// DrawingContainer (RT_Drawing).
inline constexpr std::uint16_t kDocumentContainer = 0x03E8;
inline constexpr std::uint16_t kSlideListWithText = 0x0FF0;
inline constexpr std::uint16_t kSlidePersistAtom = 0x03F3;
inline constexpr std::uint16_t kSlideContainer = 0x03EE;
inline constexpr std::uint16_t kDrawingContainer = 0x040C;
// The recInstance of the slide list that lists the presentation's slides (1 lists the masters,
// 2 the notes pages).
inline constexpr std::uint16_t kSlideListOfSlides = 0;

// Text: [MS-PPT] TextHeaderAtom (its TextTypeEnum), TextCharsAtom (UTF-16LE), TextBytesAtom (the
// low bytes of UTF-16 characters whose high byte is 0), and OutlineTextRefAtom, by which a shape
// shows a text kept in the slide list.
inline constexpr std::uint16_t kTextHeaderAtom = 0x0F9F;
inline constexpr std::uint16_t kTextCharsAtom = 0x0FA0;
inline constexpr std::uint16_t kTextBytesAtom = 0x0FA8;
inline constexpr std::uint16_t kOutlineTextRefAtom = 0x0F9E;
inline constexpr std::uint32_t kTitleText = 0;        // Tx_TYPE_TITLE
inline constexpr std::uint32_t kCenterTitleText = 6;  // Tx_TYPE_CENTERTITLE

// The drawing's shapes: [MS-ODRAW] OfficeArtDgContainer, OfficeArtSpgrContainer (a group of
// shapes), OfficeArtSpContainer (one shape) and OfficeArtClientTextbox, whose children are the
// PowerPoint text records of the shape.
inline constexpr std::uint16_t kOfficeArtDgContainer = 0xF002;
inline constexpr std::uint16_t kOfficeArtSpgrContainer = 0xF003;
inline constexpr std::uint16_t kOfficeArtSpContainer = 0xF004;
inline constexpr std::uint16_t kOfficeArtClientTextbox = 0xF00D;

}  // namespace quorvane::ppt
