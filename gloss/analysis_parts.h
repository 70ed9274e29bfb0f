// The steps that build the analysis, one file each: the structure (sentences, groups and words
// from the node table, with the annotations the bracketed parse gives them), the words (their
// places, translations and where they stand in the text) and the messages (each at its word).
// Each step reads what the ones before it left in the analysis.
#ifndef VIN_GLOSS_ANALYSIS_PARTS_H_
#define VIN_GLOSS_ANALYSIS_PARTS_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "gloss/analysis.h"

namespace vin::gloss {

// treeform keeps the first 30 characters of a longer word; lexon3 sees what treeform wrote.
inline constexpr size_t kWrittenWordLength = 30;

// False when the node table cannot be read; a bracketed parse that does not follow it, or a
// parse nested too deeply, is said in analysis.problem.
bool readStructure(std::string_view nodeTable, std::string_view bracketed, Analysis& analysis);

// Every word takes the place of the nearest annotated group that holds it.
void assignPlaces(Analysis& analysis);
void assignTranslations(const std::vector<WordRecord>& records, Analysis& analysis);
// `text` is what the parser read; the words are looked for in it, in order.
void locateWords(std::string_view text, Analysis& analysis);

void assignMessages(Analysis& analysis);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_ANALYSIS_PARTS_H_
