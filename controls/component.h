#pragma once

#include "controls/object.h"

#include <string>
#include <vector>

namespace quorvane {

enum TOperation { opInsert, opRemove };

// A component belongs to an owner, which destroys it. When an owned component is destroyed, the
// owner tells itself and every other component it owns through Notification(component, opRemove),
// so that plain references to the destroyed one can be cleared.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  long Tag() const { return tag_; }
  void SetTag(long tag) { tag_ = tag; }

  // Passes the notice on to every owned component; overrides call this first.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::string name_;
  long tag_ = 0;
};

}  // namespace quorvane
