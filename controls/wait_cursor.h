#pragma once
// Shows the wait cursor over the whole application while it lives, even when a command ends in an
// exception.
namespace quorvane {

class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace quorvane
