#pragma once
// How deep qpdf's recursive walks of a file's objects would go, measured without recursion before
// qpdf walks them (C++17, as every file that includes qpdf's headers). qpdf walks the page tree
// (getAllPages, and the attributes a copied page inherits) and the objects a copied page refers to
// one call within the next, with one stack frame a level: a chain of some 40,000 page tree nodes or
// 50,000 objects, a few megabytes of file, overflows a thread's stack of 8 MiB.
#include <cstddef>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace quorvane {

// The deepest page tree read: balanced trees of millions of pages are some twenty levels deep.
constexpr std::size_t kMaxPageTreeDepth = 1024;

// The most levels the copy of page 1 may take, counted as if every object it takes in lay in one
// chain of references (which bounds the levels of any walk through them): some ten times what the
// pages of the corpus take, and at most about 3 MiB of stack.
constexpr std::size_t kMaxCopyLevels = 16'384;

// Whether every path through `pdf`'s page tree, from the node the catalog names and from the top
// of its /Parent chain as qpdf takes it, is at most kMaxPageTreeDepth nodes long. May raise qpdf's
// exceptions.
bool PageTreeWithinDepth(QPDF& pdf);

// Whether copying `tops` (a page with the attributes it inherits, the optional content settings)
// into another PDF takes at most kMaxCopyLevels levels: qpdf's copy goes through every object they
// refer to, but not into page tree nodes nor into other pages. Call it after getAllPages. May raise
// qpdf's exceptions.
bool CopyWithinLevels(const std::vector<QPDFObjectHandle>& tops);

}  // namespace quorvane
