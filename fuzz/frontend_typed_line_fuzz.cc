// Any line typed at vindrer3's prompt (and any text quoted in a message): the line is a sentence
// only without its byte-order mark and within its length, and what a message shows of it holds
// no control character but the tab.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/console.h"
#include "frontend/prompt_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 2 * vin::kTypedLineCapacity;
  if (size > kMaxInput) return 0;
  std::string_view line(reinterpret_cast<const char*>(data), size);

  std::string_view sentence;
  vin::TypedLine kind = vin::ClassifyTypedLine(line, sentence);
  if (!line.ends_with(sentence)) std::abort();
  if (sentence.starts_with("\xEF\xBB\xBF") && line.size() - sentence.size() != 3) std::abort();
  if ((kind == vin::TypedLine::kEnd) != sentence.empty()) std::abort();
  if (kind == vin::TypedLine::kSentence && sentence.size() > vin::kTypedLineCapacity) std::abort();
  if (kind == vin::TypedLine::kTooLong && sentence.size() <= vin::kTypedLineCapacity) std::abort();

  std::string shown = vin::ShownText(line);
  for (char c : shown) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u < ' ' && u != '\t') || u == 127) std::abort();
  }
  if (shown.size() < line.size() || shown.size() > 2 * line.size()) std::abort();
  return 0;
}
