// Shortening glosses without cutting words.
#include "tools/datagen/gloss.h"

#include <array>
#include <utility>

namespace vin::datagen {
namespace {

// Removes every (...) and [...] aside, nested or not; an unclosed one runs to the end.
std::string dropAsides(std::string_view text) {
  std::string kept;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (depth == 0) {
      // A closing bracket with none open also lands here and is kept as text.
      kept += c;
    }
  }
  // An aside taken from the middle leaves the blanks of both its sides next to each other.
  return squeezeBlanks(kept);
}

// Keeps the text before the first ";" or ",".
std::string firstClause(std::string_view text) {
  // With neither mark present the search gives npos, and substr keeps the whole text.
  return squeezeBlanks(text.substr(0, text.find_first_of(";,")));
}

// "a/b c/d" -> "a c": each word keeps its first alternative.
std::string firstAlternatives(std::string_view text) {
  std::string kept;
  bool skipping = false;
  for (char c : text) {
    if (c == '/') {
      skipping = true;
    } else if (c == ' ') {
      // Only a blank ends the skipping, so "a/b/c d" becomes "a d".
      skipping = false;
      kept += c;
    } else if (!skipping) {
      kept += c;
    }
  }
  return squeezeBlanks(kept);
}

// Whole words from the front while they fit.
std::string leadingWords(std::string_view text, size_t capacity) {
  std::string kept;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    // The joining blank counts too: "at locus within" has 15 characters, and "range" would make it
    // 21, over a capacity of 20.
    size_t grown = kept.size() + (kept.empty() ? 0 : 1) + word.size();
    // Stopping here, rather than trying a later and shorter word, keeps the result an unbroken run
    // from the front.
    if (grown > capacity) break;
    if (!kept.empty()) kept += ' ';
    kept += word;
    start = end + 1;
  }
  return kept;
}

}  // namespace

std::string squeezeBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  // Runs were made single above, so at most one blank is left at the end.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Each step works on the result of the one before and the first that fits ends the work.
// "growth/colony of germs and spores" has 33 characters and no aside or later clause; the
// alternatives step brings it to 26, and whole words then give "growth of germs and" at 19.
std::string shortenGloss(std::string_view gloss, size_t capacity) {
  std::string text = squeezeBlanks(gloss);
  if (text.size() <= capacity) return text;
  for (auto step : {dropAsides, firstClause, firstAlternatives}) {
    std::string shorter = step(text);
    // A step that leaves nothing, as when the whole gloss is in brackets, is ignored so that the
    // next ones still have text to work on.
    if (!shorter.empty()) text = std::move(shorter);
    if (text.size() <= capacity) return text;
  }
  return leadingWords(text, capacity);
}

std::string numberSymbol(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kSymbols{{
      {"no", "0"}, {"pa", "1"}, {"re", "2"}, {"ci", "3"}, {"vo", "4"}, {"mu", "5"}, {"xa", "6"},
      {"ze", "7"}, {"bi", "8"}, {"so", "9"}, {"pi", "."}, {"ce'i", "%"}, {"fi'u", "/"},
  }};
  for (const auto& [number, symbol] : kSymbols) {
    if (number == word) return std::string(symbol);
  }
  return "";
}

}  // namespace vin::datagen
