// Words that can only be rendered together with the words after them: a structure word whose
// code begins with "m" (a converter, say) may join the next structure word into a MAHOGRI
// compound or the next predicate into a converted predicate of SEBRIVLA.TXT, and a run of
// one-digit number words renders as one number. While such a chain is open its words wait in
// the held queue; when it ends the queue is released in order, merged entries left out.
#ifndef VIN_TRANSLATOR_HELD_CHAIN_H_
#define VIN_TRANSLATOR_HELD_CHAIN_H_

#include <string>
#include <string_view>

#include "translator/lexicon.h"
#include "translator/translator_state.h"

namespace vin {

// For a structure word met while the queue is empty: may open a number or modifier chain and
// hold the word.
void chainStart(TranslatorState& state);
// For any word while a chain is open: extends the chain and holds the word, or releases the
// queue when the word does not continue it. False when a block written on the way failed (its
// code pending in the I/O result).
bool chainStep(TranslatorState& state, Lexicon& lexicon);

// What a held word is to the entries before it: a digit of a number joins their words and
// translations, a structure word or a converted predicate joins their labels.
enum class HeldKind { kDigit, kStructureWord, kConvertedPredicate };

// Appends state.word to the queue and merges the earlier live entries into it.
void holdWord(TranslatorState& state, HeldKind kind);
// Closes the chains and releases every live entry through the display rules to the rows; false
// when a block written on the way failed.
bool flushQueue(TranslatorState& state);

// The converted predicate's rendering; on a miss the key itself.
void lookupSebrivla(SortedTable& sebrivla, std::string_view key, std::string& rendering,
                    bool& found);

}  // namespace vin

#endif  // VIN_TRANSLATOR_HELD_CHAIN_H_
