// Filling a token's translation and label rows by its word class: structure words and root
// predicates from their dictionaries, compounds by decomposition (those that do not decompose
// become borrowed predicates), place annotations through PREP.TXT, names and quoted words as
// themselves, boundaries as their delimiter numbering or one blank column. Elided terminators,
// which the parser writes in capitals, are recognised here so they can be hidden later.
#ifndef VIN_TRANSLATOR_CLASS_LOOKUP_H_
#define VIN_TRANSLATOR_CLASS_LOOKUP_H_

#include <string>
#include <string_view>

#include "translator/lexicon.h"
#include "translator/translator_state.h"

namespace vin {

// Fills rows 1, 3 and 4 of state.word by state.wordClass; may clear row 2 and change the code
// and the class ("LEhAVLA", "ELIDED").
void lookupByClass(TranslatorState& state, Lexicon& lexicon);

// The rendering of a place annotation token (with its two stars): each "/" part's value from
// PREP.TXT, or the part itself when absent, joined by "/". found tells whether any part was in
// the table; the rendering is empty when every part gave an empty value. With `deriveFrom`, a
// compound's part the table lacks takes the rendering derived from its parts and counts as
// found.
void lookupPlaceTag(SortedTable& prep, std::string_view token, std::string& rendering, bool& found,
                    const CombiningFormTable* deriveFrom = nullptr);

// A word the parser added as an elided terminator: begins and ends with a capital, and the
// last letter is not a consonant.
bool isElidedTerminator(std::string_view word);

}  // namespace vin

#endif  // VIN_TRANSLATOR_CLASS_LOOKUP_H_
