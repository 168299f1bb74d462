#pragma once
// poppler's document for a PDF, opened once poppler is ready for many threads.
#include <poppler-document.h>

#include <memory>

#include "pdf/pdf_source.h"

namespace quorvane {

// `source` opened by poppler; null when poppler cannot. The first call of the process tells poppler
// to keep quiet and makes the state it shares between threads first.
std::unique_ptr<poppler::document> OpenPopplerDocument(const TPdfSource& source);

}  // namespace quorvane
