/*
 * Checks the event type that ties a handler to an object: calling it runs the bound member with
 * the arguments given. Two events are equal when they name the same member of the same object. An
 * event notices when its object is destroyed and from then on counts as unassigned and does
 * nothing, so a control may keep a handler longer than the handler's object lives.
 */
#include "controls/events.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quorvane {
namespace {

struct Recorder : TObject {
  void First(TObject* sender) { calls.push_back({1, sender}); }
  void Second(TObject* sender) { calls.push_back({2, sender}); }
  std::vector<std::pair<int, TObject*>> calls;
};

TEST(MethodReference, CallsTheBoundMemberOfTheBoundObject) {
  Recorder recorder;
  TObject sender;
  const TNotifyEvent event(&recorder, &Recorder::Second);
  ASSERT_TRUE(event.Assigned());
  event(&sender);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].first, 2);
  EXPECT_EQ(recorder.calls[0].second, &sender);
}

TEST(MethodReference, IdentityIsTheSameMemberOfTheSameObject) {
  Recorder a;
  Recorder b;
  const TNotifyEvent aFirst(&a, &Recorder::First);
  EXPECT_EQ(aFirst, TNotifyEvent(&a, &Recorder::First));
  EXPECT_FALSE(aFirst == TNotifyEvent(&a, &Recorder::Second));
  EXPECT_FALSE(aFirst == TNotifyEvent(&b, &Recorder::First));
  EXPECT_FALSE(aFirst == TNotifyEvent());
  EXPECT_EQ(TNotifyEvent(), TNotifyEvent());

  // A plain function has no object and member to compare, so only copies of one event are equal; a
  // second lambda with the same text is a different handler.
  const auto function = TNotifyEvent::FromFunction([](TObject*) {});
  const TNotifyEvent copy = function;
  EXPECT_EQ(copy, function);
  EXPECT_FALSE(function == TNotifyEvent::FromFunction([](TObject*) {}));
}

TEST(MethodReference, DoesNothingOnceItsObjectIsDestroyed) {
  auto recorder = std::make_unique<Recorder>();
  const TNotifyEvent event(recorder.get(), &Recorder::First);
  recorder.reset();
  EXPECT_FALSE(event.Assigned());
  event(nullptr);  // under ASan, a call into the freed object would be reported here

  // A new object at the same address is not the destroyed one.
  auto first = std::make_unique<Recorder>();
  const TNotifyEvent old(first.get(), &Recorder::First);
  Recorder* address = first.get();
  first.reset();
  auto second = std::make_unique<Recorder>();
  // The allocator may or may not reuse the freed address. Only if it does can a comparison by
  // address alone be fooled, so the check runs just in that case.
  if (second.get() == address) {
    EXPECT_FALSE(old == TNotifyEvent(second.get(), &Recorder::First));
  }
}

TEST(MethodReference, PassesReferenceArgumentsThrough) {
  struct Judge : TObject {
    void Over(TObject*, TObject*, int x, int, TDragState, bool& accept) { accept = x > 0; }
  } judge;
  const TDragOverEvent event(&judge, &Judge::Over);
  // Starts as true so that the first call has to write false through the reference; a handler
  // working on a copy would leave it true.
  bool accept = true;
  event(nullptr, nullptr, -1, 0, dsDragMove, accept);
  EXPECT_FALSE(accept);
  event(nullptr, nullptr, 1, 0, dsDragMove, accept);
  EXPECT_TRUE(accept);
}

}  // namespace
}  // namespace quorvane
