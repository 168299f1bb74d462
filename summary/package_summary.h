#pragma once
// Filling the summary record from the properties of an OOXML or OpenDocument package.
#include "packages/package_properties.h"
#include "summary/document_format.h"
#include "summary/summary_information.h"

namespace quorvane {

void FillFromPackage(const TPackageProperties& properties, TSummaryInformation& info);
TDocumentFormat DocumentFormatOf(TPackageFormat format);

}  // namespace quorvane
