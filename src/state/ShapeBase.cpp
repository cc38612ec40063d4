/*
 * Implements the part of a state value that is the same for every element type: identity and
 * serial, the selected index, publishing, and peer membership. Publishing clones the value under
 * its lock, then calls post outside that lock. For a private value, post runs only its own hook.
 * Otherwise it wraps the clone, the old count and index, the tag, the flags and the coalescing
 * setting in a ShapeChange and queues it with the ShapeDispatcher. Joining and leaving peers is
 * delegated to the dispatcher; joined_ records whether leaving is needed.
 */
#include "state/ShapeBase.h"

#include <atomic>

#include "state/ShapeChange.h"
#include "state/ShapeDispatcher.h"
#include "state/ShapeFlags.h"

namespace kb {

namespace {

// The counter is atomic, so values made on different threads still get distinct serials; the first
// serial is 1.
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

// A name overrides the channel. keyFor("a", "rgb", -1) gives {0, "a", "rgb"}, a linked value,
// while keyFor("", "rgb", 3) gives {3, "rgb", "rgb"}.
ShapeBase::Key ShapeBase::keyFor(const char* name, const char* elementType, int channel) {
  const bool named = name && *name;
  return Key{named ? 0 : channel, named ? name : elementType, elementType};
}

ShapeBase::ShapeBase(const char* name, const char* elementType, int channel)
    : ShapeBase(keyFor(name, elementType, channel)) {}

ShapeBase::ShapeBase(const Key& key)
    : selection(*this),
      name_(key.name),
      elementType_(key.elementType),
      channel_(key.channel),
      serial_(nextSerial()) {}

// The copy gets its own serial and lock and no peer membership. Selection cannot be copied, so
// only the index is taken over.
ShapeBase::ShapeBase(const ShapeBase& other)
    : selection(*this),
      name_(other.name_),
      elementType_(other.elementType_),
      channel_(other.channel_),
      serial_(nextSerial()) {
  selection.index_ = other.selection.index_;
}

ShapeBase::~ShapeBase() { leavePeers(); }

bool ShapeBase::setIndex(unsigned i) {
  std::lock_guard guard(lock_);
  if (i >= count()) return false;
  selection.index_ = i;
  return true;
}

// Takes no lock itself. For example, count 3 with index 5 becomes 2, and count 0 becomes 0.
void ShapeBase::clampIndex() {
  const unsigned n = count();
  if (selection.index_ >= n) selection.index_ = n > 0 ? n - 1 : 0;
}

// In the base class, receive changes nothing and clone has nothing to copy.
bool ShapeBase::receive(const ShapeBase*, int, int, int, int) { return false; }

std::unique_ptr<ShapeBase> ShapeBase::clone(const ShapeBase*) const { return nullptr; }

// Copies the peer list pointer, but not elementType_ or the membership fields node_, linked_ and
// joined_.
void ShapeBase::takeIdentity(const ShapeBase& from) {
  name_ = from.name_;
  channel_ = from.channel_;
  peers_ = from.peers_;
}

void ShapeBase::post(std::unique_ptr<ShapeBase> snapshot, int oldCount, int oldIndex, int tag,
                     int flags) {
  // The snapshot is dropped here, and without ShapeFlagSelf nothing runs at all.
  if (isPrivate()) {
    // Private values have no peers: only their own hook can run, at once and without a lock.
    if (flags & ShapeFlagSelf) receive(this, oldCount, oldIndex, tag, ShapeFlagHook);
    return;
  }
  auto record = std::make_unique<ShapeChange>();
  record->target = this;
  record->targetSerial = serial_;
  record->snapshot = std::move(snapshot);
  record->tag = tag;
  record->oldCount = oldCount;
  record->oldIndex = oldIndex;
  record->flags = flags;
  // Coalescing is captured per record, so changing it later does not affect changes already
  // queued.
  record->coalescing = coalescing_;
  ShapeDispatcher::instance().enqueue(std::move(record));
}

void ShapeBase::postSnapshot(int oldCount, int oldIndex, int tag, int flags) {
  std::unique_ptr<ShapeBase> snapshot;
  {
    std::lock_guard guard(lock_);
    snapshot = clone();
  }
  post(std::move(snapshot), oldCount, oldIndex, tag, flags);
}

// The current count and index are sent as both the old and the new ones, because nothing changed
// the selection.
void ShapeBase::publish(int tag, int flags) {
  std::unique_ptr<ShapeBase> snapshot;
  int currentCount = 0, currentIndex = 0;
  {
    std::lock_guard guard(lock_);
    snapshot = clone();
    currentCount = static_cast<int>(count());
    currentIndex = static_cast<int>(index());
  }
  post(std::move(snapshot), currentCount, currentIndex, tag, flags);
}

// Differs from publishPeers only by ShapeFlagSelf, which also runs this value's own hook.
void ShapeBase::publishAll(int tag, bool force) {
  publish(tag, ShapeFlagSelf | ShapeFlagCopy | ShapeFlagHook | (force ? ShapeFlagForce : 0));
}

void ShapeBase::publishPeers(int tag, bool force) {
  publish(tag, ShapeFlagCopy | ShapeFlagHook | (force ? ShapeFlagForce : 0));
}

// now calls receive with this value as its own source, on the calling thread. Otherwise the hook
// runs later through the queue.
void ShapeBase::notifySelf(int tag, bool now) {
  if (now) {
    receive(this, static_cast<int>(count()), static_cast<int>(index()), tag, ShapeFlagHook);
  } else {
    publish(tag, ShapeFlagSelf);
  }
}

// The lock is released before postSnapshot, which takes it again to clone. So the snapshot shows
// the value as it is at that moment, including any write made in between.
bool ShapeBase::Selection::select(unsigned i, int tag, bool includeSelf, bool force) {
  int currentCount = 0, oldIndex = 0;
  {
    std::lock_guard guard(owner_.mutex());
    if (i >= owner_.count()) return false;
    if (!force && i == index_) return true;
    oldIndex = static_cast<int>(index_);
    index_ = i;
    currentCount = static_cast<int>(owner_.count());
  }
  owner_.postSnapshot(currentCount, oldIndex, tag, shapeFlags(includeSelf, force));
  return true;
}

void ShapeBase::linkInto(Peers& peers) {
  ShapeDispatcher::instance().link(*this, peers);
  joined_ = true;
}

// joined_ is cleared before unlinking, so a second call, or the destructor of a value that never
// joined, does not reach the dispatcher.
void ShapeBase::leavePeers() {
  if (!joined_) return;
  joined_ = false;
  ShapeDispatcher::instance().unlink(*this);
}

}  // namespace kb
