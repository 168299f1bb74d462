#include "legacy/word_heading.h"

namespace quorvane {

std::string ReadWordHeading(TRootStorage&) { return {}; }  // PLACEHOLDER: being written

}  // namespace quorvane
