/*
 * Opens a compound file, lists the root's children and reads its streams. One TCompoundFileState
 * holds the source, header, sector spaces and directory; the root storage and its streams share
 * ownership of it, so a stream stays usable after the storage is gone. A name leads to a directory
 * entry, the entry's size picks regular or mini sectors, and Read follows that chain from the
 * current position. The children, the name index and the mini space are built on first need and
 * kept.
 */
#include "storage/structured_storage.h"

#include <algorithm>
#include <unordered_map>

#include "storage/cfb_directory.h"
#include "storage/cfb_header.h"
#include "storage/cfb_mini_space.h"
#include "storage/cfb_regular_space.h"

namespace quorvane {
namespace {

using namespace cfb;

// Up to this many root children a name is looked for among them all: cheaper than an index.
constexpr std::size_t kChildrenLookedThrough = 16;

// Everything an open file shares between its root storage and its streams.
class TCompoundFileState {
 public:
  explicit TCompoundFileState(std::shared_ptr<ByteSource> source)
      : source_(std::move(source)),
        header_(ReadCfbHeader(*source_)),
        regular_(*source_, header_),
        directory_(regular_, header_.firstDirectorySector, header_.HasSmallSectors()),
        root_(RootEntry()) {}

  // Walked once; Elements and every OpenStream share the result.
  const std::vector<TDirectoryEntry>& RootChildren() {
    // When the walk raises, the optional stays empty, so the next call walks again and raises anew
    // instead of seeing a partial list.
    if (!rootChildren_) rootChildren_ = directory_.Children(root_, kRootEntry);
    return *rootChildren_;
  }

  // The first root child of that name; nullptr for none. A few children are looked through; more
  // are indexed on first use, so opening every element of a large storage costs time in proportion
  // to their number, not its square.
  const TDirectoryEntry* RootChildNamed(const std::u16string& name) {
    const std::vector<TDirectoryEntry>& children = RootChildren();
    if (children.size() <= kChildrenLookedThrough) {
      const auto found = std::find_if(children.begin(), children.end(),
                                      [&name](const TDirectoryEntry& child) { return child.Name() == name; });
      return found == children.end() ? nullptr : &*found;
    }
    if (!childrenByName_) {
      childrenByName_.emplace();
      for (std::size_t i = 0; i < children.size(); ++i) {
        // try_emplace keeps the index already stored for a repeated name, so the first child wins
        // here just as it does with find_if above.
        childrenByName_->try_emplace(std::u16string(children[i].Name()), i);
      }
    }
    const auto found = childrenByName_->find(name);
    return found == childrenByName_->end() ? nullptr : &(*rootChildren_)[found->second];
  }

  // Nothing for an empty stream: it is never read, and its start sector means nothing.
  std::unique_ptr<TSectorChain> StreamChain(const TDirectoryEntry& entry) {
    if (entry.size == 0) return nullptr;
    // Checked before a chain is made, so an impossible size is refused when the stream is opened,
    // not while it is read.
    if (entry.size > source_->Size()) {
      Corrupt("the stream size " + std::to_string(entry.size) + " does not fit the file");
    }
    // A stream of 4095 bytes goes to the mini stream, one of 4096 to regular sectors.
    if (entry.size >= kMiniStreamCutoff) return std::make_unique<TSectorChain>(regular_, entry.startSector, "a stream");
    // Built once, because the chains handed out keep a reference to it. A bad mini stream size
    // therefore raises only when the first small stream is opened.
    if (!mini_) mini_.emplace(regular_, header_.firstMiniFatSector, root_.startSector, root_.size);
    return std::make_unique<TSectorChain>(*mini_, entry.startSector, "a stream in the mini stream");
  }

 private:
  TDirectoryEntry RootEntry() {
    std::optional<TDirectoryEntry> root = directory_.Entry(kRootEntry);
    if (!root) Corrupt("the directory has no root entry");
    return *root;
  }

  // The order of these members matters: each one down to root_ is initialised from those above it.
  // regular_ refers to source_ and header_, and directory_ to regular_, so this object must not be
  // copied or moved.
  std::shared_ptr<ByteSource> source_;
  TCfbHeader header_;
  TRegularSpace regular_;
  TDirectory directory_;
  TDirectoryEntry root_;
  std::optional<std::vector<TDirectoryEntry>> rootChildren_;
  std::optional<std::unordered_map<std::u16string, std::size_t>> childrenByName_;
  std::optional<TMiniSpace> mini_;
};

class TCfbStream final : public TStorageStream {
 public:
  TCfbStream(std::shared_ptr<TCompoundFileState> file, const TDirectoryEntry& entry)
      : file_(std::move(file)), chain_(file_->StreamChain(entry)), size_(entry.size) {}

  std::uint64_t Size() const override { return size_; }
  void Seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t Position() const override { return position_; }

  std::size_t Read(void* buffer, std::size_t count) override {
    // This also covers an empty stream, whose chain_ is null: with size_ 0 every position counts
    // as past the end.
    if (position_ >= size_ || count == 0) return 0;
    // The chain may hold more bytes than the stream, so size_ sets the limit: at position 4900 of
    // 5000, a request for 512 bytes is cut to 100.
    const std::size_t wanted = std::min<std::uint64_t>(count, size_ - position_);
    const std::size_t got = chain_->ReadAvailable(position_, {static_cast<std::uint8_t*>(buffer), wanted});
    // At least one byte was wanted, so 0 here means a chain that ended too soon; returning it
    // would look like the normal end of the stream.
    if (got == 0) Corrupt("a stream's chain ends before its size of " + std::to_string(size_) + " bytes");
    position_ += got;
    return got;
  }

 private:
  std::shared_ptr<TCompoundFileState> file_;  // keeps the sector spaces alive for the chain
  std::unique_ptr<TSectorChain> chain_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
};

// Anything but a storage comes out as Stream, so callers must filter out other types first, as
// Elements does.
TElementType ElementType(std::uint8_t stored) {
  return stored == kStorageType ? TElementType::Storage : TElementType::Stream;
}

class TCfbRootStorage final : public TRootStorage {
 public:
  explicit TCfbRootStorage(std::shared_ptr<ByteSource> source)
      : file_(std::make_shared<TCompoundFileState>(std::move(source))) {}

  std::vector<TStorageElement> Elements() override {
    std::vector<TStorageElement> elements;
    for (const TDirectoryEntry& entry : file_->RootChildren()) {
      if (entry.type == kStorageType || entry.type == kStreamType) {
        elements.push_back({std::u16string(entry.Name()), ElementType(entry.type)});
      }
    }
    return elements;
  }

  std::unique_ptr<TStorageStream> OpenStream(const std::u16string& name) override {
    const TDirectoryEntry* entry = file_->RootChildNamed(name);
    if (entry == nullptr || entry->type != kStreamType) return nullptr;
    return std::make_unique<TCfbStream>(file_, *entry);
  }

 private:
  std::shared_ptr<TCompoundFileState> file_;
};

}  // namespace

bool IsStorageFile(ByteSource& source) { return HasSignature(source); }

bool StgIsStorageFile(const std::string& path) {
  try {
    FileByteSource source(path);
    return IsStorageFile(source);
  } catch (const EStorageError&) {
    return false;
  }
}

std::unique_ptr<TRootStorage> StgOpenStorage(const std::string& path) {
  return OpenRootStorage(std::make_shared<FileByteSource>(path));
}

std::unique_ptr<TRootStorage> OpenRootStorage(std::shared_ptr<ByteSource> source) {
  return std::make_unique<TCfbRootStorage>(std::move(source));
}

}  // namespace quorvane
