#include "ocr/recognised_lines.h"

#include "ocr/ocr_limits.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>
#ifdef _OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>

namespace quorvane {
namespace {

// The languages recognised when their data is installed: those of the section labels a heading
// passes over (Dutch has no Tesseract data in Debian's default set), English first.
constexpr std::string_view kLanguages[] = {"eng", "deu", "fra", "spa", "ita", "por"};

// An engine for `languages`, told to keep quiet; null when Tesseract cannot load them.
std::unique_ptr<tesseract::TessBaseAPI> Engine(const std::string& languages) {
  auto engine = std::make_unique<tesseract::TessBaseAPI>();
  // Tesseract prints its messages, even that a language's data is missing, unless told where else;
  // the setting is the process's, and takes before Init.
  engine->SetVariable("debug_file", "/dev/null");
  if (engine->Init(nullptr, languages.c_str(), tesseract::OEM_DEFAULT) != 0) return nullptr;
  engine->SetPageSegMode(tesseract::PSM_AUTO);
  return engine;
}

std::string FindLanguages() {
  try {
    // The data folder is known only to an engine that loaded a language: the first one installed.
    for (const std::string_view first : kLanguages) {
      const std::unique_ptr<tesseract::TessBaseAPI> engine = Engine(std::string(first));
      if (!engine) continue;
      std::vector<std::string> installed;
      engine->GetAvailableLanguagesAsVector(&installed);
      std::string languages;
      for (const std::string_view language : kLanguages) {
        if (std::find(installed.begin(), installed.end(), language) == installed.end()) continue;
        if (!languages.empty()) languages += '+';
        languages += language;
      }
      return languages;
    }
  } catch (const std::exception&) {
  }
  return {};
}

// Tesseract runs parts of its recognition in OpenMP teams of several threads; on a page they save
// no time (0.6 s either way here) and take twice the processor, their threads spinning while they
// wait, and many documents are read at once on every core. This thread's teams have one thread.
void OneThreadPerRecognition() {
#ifdef _OPENMP
  omp_set_max_active_levels(0);
#endif
}

// This thread's engine, made once; null when there are no languages.
tesseract::TessBaseAPI* ThreadEngine() {
  thread_local const std::unique_ptr<tesseract::TessBaseAPI> engine =
      RecognitionLanguages().empty() ? nullptr : Engine(RecognitionLanguages());
  return engine.get();
}

// This thread's engine of orientation detection (Tesseract's "osd" data), made once; null without
// that data.
tesseract::TessBaseAPI* ThreadOrientationEngine() {
  thread_local const std::unique_ptr<tesseract::TessBaseAPI> engine = [] {
    std::unique_ptr<tesseract::TessBaseAPI> made = Engine("osd");
    if (made) made->SetPageSegMode(tesseract::PSM_OSD_ONLY);
    return made;
  }();
  return engine.get();
}

// The quarter turns clockwise that make `image` read upright: a scan fed upside down or sideways.
// 0 when the detection is unsure, finds too few letters, or is not installed.
int UprightTurns(const TGrayImage& image) {
  tesseract::TessBaseAPI* engine = ThreadOrientationEngine();
  if (!engine) return 0;
  engine->SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
  engine->SetSourceResolution(image.dotsPerInch);
  int degrees = 0;  // how far the picture is turned clockwise from upright
  float confidence = 0, scriptConfidence = 0;
  const char* script = nullptr;
  const bool found = engine->DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence);
  engine->Clear();
  if (!found || confidence < kMinTurnConfidence) return 0;
  return (360 - degrees) / 90 % 4;
}

std::vector<TRecognisedLine> Lines(tesseract::TessBaseAPI& engine) {
  std::vector<TRecognisedLine> lines;
  const std::unique_ptr<tesseract::ResultIterator> at(engine.GetIterator());
  if (!at) return lines;
  constexpr auto kLine = tesseract::RIL_TEXTLINE;
  do {
    if (at->Empty(kLine)) continue;
    TRecognisedLine line;
    at->BoundingBox(kLine, &line.left, &line.top, &line.right, &line.bottom);
    float rowHeight = 0, descenders = 0, ascenders = 0;
    at->RowAttributes(&rowHeight, &descenders, &ascenders);
    line.rowHeight = rowHeight;
    line.confidence = at->Confidence(kLine);
    const std::unique_ptr<char[]> text(at->GetUTF8Text(kLine));
    if (text) line.text = text.get();
    lines.push_back(std::move(line));
  } while (at->Next(kLine));
  return lines;
}

}  // namespace

std::string RecognitionLanguages() {
  static const std::string languages = FindLanguages();
  return languages;
}

std::vector<TRecognisedLine> RecogniseLines(const TGrayImage& image, int deadlineMilliseconds) {
  const auto pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixels) return {};
  try {
    tesseract::TessBaseAPI* engine = ThreadEngine();
    if (!engine) return {};
    OneThreadPerRecognition();
    const int turns = UprightTurns(image);
    const TGrayImage turned = turns == 0 ? TGrayImage() : Turned(image, turns);
    const TGrayImage& upright = turns == 0 ? image : turned;
    engine->SetImage(upright.pixels.data(), upright.width, upright.height, 1, upright.width);
    engine->SetSourceResolution(upright.dotsPerInch);
    tesseract::ETEXT_DESC monitor;
    monitor.set_deadline_msecs(deadlineMilliseconds);
    std::vector<TRecognisedLine> lines;
    if (engine->Recognize(&monitor) == 0 && !monitor.deadline_exceeded()) lines = Lines(*engine);
    engine->Clear();
    return lines;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace quorvane
