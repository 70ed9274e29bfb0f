// Translation of compounds: the word is cut greedily into combining forms, each form's root
// word is looked up in the structure-word or root-predicate dictionary, and the renderings are
// joined with "+". The score says whether the word could be cut and whether its hyphen letters
// are the required ones.
#ifndef VIN_LEXDATA_DECOMPOSITION_H_
#define VIN_LEXDATA_DECOMPOSITION_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "lexdata/answer_cache.h"
#include "lexdata/combining_forms.h"
#include "lexdata/dictionary.h"
#include "lexdata/hyphenation.h"

namespace vin {

inline constexpr std::string_view kUnknownForm = "*UNKNOWN*";
inline constexpr size_t kRenderingCapacity = 20;
// The caller's translation row; a longer joined translation is cut to it.
inline constexpr size_t kCompoundTranslationCapacity = 80;

// Scores of a decomposition.
inline constexpr int16_t kScoreMatched = 0;
inline constexpr int16_t kScoreHyphensDiffer = 10;
inline constexpr int16_t kScoreTooManySegments = 101;
inline constexpr int16_t kScoreLettersLeft = 102;
inline constexpr int16_t kScoreBadFinalForm = 103;
inline constexpr int16_t kScoreNoShapeFits = 104;
inline constexpr int16_t kScoreEndsInConsonant = 105;

struct Segment {
  FixedText<kFormCapacity> form;
  uint8_t shape = 0;  // a FormShape
  FixedText<kRenderingCapacity> rendering;
};

struct SegmentTable {
  int16_t count = 0;
  Segment segments[kMaxSegments];
};

// What a segment's form gave: its rendering and, when its root was looked up, the code that
// lookup left.
struct SegmentAnswer {
  FixedText<kRenderingCapacity> rendering;
  bool looked = false;
  FixedText<kWordCodeCapacity> code;
};
// Texts bring the same few thousand forms again and again, and a form's answer depends on the
// form and the loaded data alone; a text of ever new letter groups stops adding at this many.
inline constexpr size_t kSegmentAnswerCapacity = 8192;
using SegmentAnswers = AnswerCache<kFormCapacity, SegmentAnswer, kSegmentAnswerCapacity>;

// What decomposition reads: the combining forms and the two dictionaries of root words, and
// where the answers of forms are kept (none kept without it). The answers belong to the data
// they were found in.
struct CompoundSources {
  const CombiningFormTable* forms;
  const Dictionary* cmavo;
  const Dictionary* gismu;
  SegmentAnswers* answers = nullptr;
};

// Cuts the word into segments; returns 0 when it could be cut, else the score above 100.
int16_t segmentCompound(std::string_view word, SegmentTable& table);

// Fills translation (empty for a score above 100) and score. `code` is changed only by the
// dictionary lookups made for the segments, so it ends as the last lookup left it.
void decomposeCompound(const CompoundSources& sources, std::string_view word,
                       std::string& translation, std::string& code, int16_t& score);

}  // namespace vin

#endif  // VIN_LEXDATA_DECOMPOSITION_H_
