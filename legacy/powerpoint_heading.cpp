#include "legacy/powerpoint_heading.h"

namespace quorvane {

std::string ReadPowerPointHeading(TRootStorage&) { return {}; }  // PLACEHOLDER: being written

}  // namespace quorvane
