// A sorted array of the structure words, searched by halving: the list is small (about 600 words)
// and the array needs no set-up, which keeps start-up time at nothing.
#include "parser/cmavo_table.h"

#include <algorithm>
#include <iterator>

namespace vin::parser {

namespace {

struct CmavoEntry {
  std::string_view word;
  WordClass cls;
};

constexpr CmavoEntry kCmavo[] = {
#include "cmavo_table.inc"
};

constexpr bool isSorted() {
  for (size_t i = 1; i < std::size(kCmavo); ++i) {
    if (!(kCmavo[i - 1].word < kCmavo[i].word)) return false;
  }
  return true;
}
static_assert(isSorted(), "data/cmavo-classes.tsv must be sorted by word, without repeats");

}  // namespace

bool lookupCmavo(std::string_view word, WordClass* cls) {
  auto it = std::lower_bound(std::begin(kCmavo), std::end(kCmavo), word,
                             [](const CmavoEntry& e, std::string_view w) { return e.word < w; });
  if (it == std::end(kCmavo) || it->word != word) return false;
  *cls = it->cls;
  return true;
}

}  // namespace vin::parser
