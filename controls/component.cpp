#include "controls/component.h"

#include <algorithm>
#include <stdexcept>

namespace quorvane {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->InsertComponent(this);
}

TComponent::~TComponent() {
  // The newest first, so that each one still hears of the removal of those made after it.
  while (!components_.empty()) delete components_.back();
  if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw std::out_of_range("Component index out of bounds (" + std::to_string(index) + ")");
  return components_[static_cast<std::size_t>(index)];
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Copied because a handler may destroy components while the notice goes round.
  const std::vector<TComponent*> owned = components_;
  for (TComponent* each : owned) {
    if (std::find(components_.begin(), components_.end(), each) != components_.end())
      each->Notification(component, operation);
  }
}

void TComponent::InsertComponent(TComponent* component) {
  components_.push_back(component);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
  Notification(component, opRemove);
}

}  // namespace quorvane
