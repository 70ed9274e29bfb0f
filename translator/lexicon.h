// Everything lexon3 looks words up in: the three indexed dictionaries, the combining forms and
// the two sorted tables, mapped once at start-up and looked up in place for the whole run.
#ifndef VIN_TRANSLATOR_LEXICON_H_
#define VIN_TRANSLATOR_LEXICON_H_

#include <string>

#include "lexdata/answer_cache.h"
#include "lexdata/combining_forms.h"
#include "lexdata/decomposition.h"
#include "lexdata/dictionary.h"
#include "lexdata/sorted_table.h"
#include "translator/translator_state.h"

namespace vin {

// Words kept with what they came out as: texts, in this order, their translation and label
// rows and their code, and their class as the number; a text of ever new words stops adding at
// this many.
inline constexpr size_t kKnownWordCapacity = 8192;
inline constexpr size_t kKnownTranslation = 0;
inline constexpr size_t kKnownLabel = 1;
inline constexpr size_t kKnownCode = 2;
// A known word's key: its class as one character, then the word as written.
using KnownWords = TextAnswerCache<1 + kRowCapacity, 3, kKnownWordCapacity>;

struct Lexicon {
  // `directory`, when not empty, is put in front of the dictionaries' fixed file names.
  explicit Lexicon(const std::string& directory = "")
      : cmavo(kCmavoLayout, directory),
        gismu(kGismuLayout, directory),
        mahogri(kMahogriLayout, directory) {}

  CompoundSources compoundSources() { return CompoundSources{&forms, &cmavo, &gismu, &segments}; }

  Dictionary cmavo;
  Dictionary gismu;
  Dictionary mahogri;
  CombiningFormTable forms;
  SortedTable prep;
  SortedTable sebrivla;
  KnownWords knownWords;
  SegmentAnswers segments;
};

}  // namespace vin

#endif  // VIN_TRANSLATOR_LEXICON_H_
