#pragma once
// The bounds of the journal room, shared by what writes journals and what reads them.
#include <cstddef>

namespace quorvane {

// The largest file of a journal: the writer starts a new part of the journal before a line would
// pass it, and the reader refuses a larger file as none of ours. A rename of any size is written in
// as many parts as it needs, and undone as one.
inline constexpr std::size_t kMaxJournalBytes = 256u * 1024 * 1024;

// Lines longer than this are not ours: a long folder and two names, every byte escaped.
inline constexpr std::size_t kMaxJournalLineBytes = 64 * 1024;

// Room the writer keeps free in every part for the line that closes the journal.
inline constexpr std::size_t kJournalEndReserve = 128;

// How many earlier moves of one document undo looks at to tell whether it has an older name back:
// a rename moves a document once, or twice through a free name; more is a hand-made journal.
inline constexpr std::size_t kMaxEarlierMovesLooked = 64;

// The file that keeps how far an undo came is a line of two numbers; anything larger is not ours.
inline constexpr std::size_t kMaxUndoStateBytes = 4096;

}  // namespace quorvane
