/*
 * Checks how an owning TComponent keeps track of what it owns: removal by deleting one component,
 * and destruction of the owner with all the rest. Both helper types override Notification, one to
 * collect the removed pointers and the other to write a log that shows the order of events.
 */
#include "controls/component.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

struct Listener : TComponent {
  using TComponent::TComponent;
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) removed.push_back(component);
  }
  std::vector<TComponent*> removed;
};

TEST(Component, OwnerTellsEveryOtherOwnedComponentOfARemoval) {
  TComponent owner(nullptr);
  // Not deleted by the test: the owner destroys what is left when it goes out of scope.
  auto* first = new Listener(&owner);
  auto* doomed = new TComponent(&owner);
  auto* last = new Listener(&owner);
  ASSERT_EQ(owner.ComponentCount(), 3);

  delete doomed;
  EXPECT_EQ(owner.ComponentCount(), 2);
  // The pointer is only compared here, as the object behind it is already gone.
  EXPECT_EQ(first->removed, std::vector<TComponent*>{doomed});
  EXPECT_EQ(last->removed, std::vector<TComponent*>{doomed});
  EXPECT_EQ(owner.Components(0), first);
  EXPECT_EQ(owner.Components(1), last);
  EXPECT_THROW(owner.Components(2), std::out_of_range);
}

struct Witness : TComponent {
  Witness(TComponent* owner, std::string name, std::vector<std::string>& log) : TComponent(owner), log(log) {
    SetName(std::move(name));
  }
  ~Witness() override { log.push_back(Name() + " destroyed"); }
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) log.push_back(Name() + " heard of a removal");
  }
  // Held by reference, so the log must outlive each Witness; destructors still write to it.
  std::vector<std::string>& log;
};

TEST(Component, OwnerDestroysWhatItOwnsNewestFirstAndTellsTheRest) {
  std::vector<std::string> log;
  auto* owner = new TComponent(nullptr);
  new Witness(owner, "older", log);
  new Witness(owner, "newer", log);
  delete owner;
  // The newer one goes first and the older one hears of it. Then the older one goes, with nobody
  // left to tell, so there is only one line about a removal.
  EXPECT_EQ(log, (std::vector<std::string>{"newer destroyed", "older heard of a removal", "older destroyed"}));
}

}  // namespace
}  // namespace quorvane
