#pragma once
// The root of the objects that can copy their state from another object of a fitting class.
#include <stdexcept>
#include <string>

namespace quorvane {

// Raised when an object is asked to copy from an object of a class it does not know.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPersistent {
 public:
  virtual ~TPersistent() = default;
  // Copies Source's state into this object. The base knows no source and always raises.
  virtual void Assign(const TPersistent& source);
  virtual std::string ClassName() const { return "TPersistent"; }
};

}  // namespace quorvane
