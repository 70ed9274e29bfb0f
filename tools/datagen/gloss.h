// Translations as the dictionaries hold them: at most 20 characters and never a word cut in
// half. A gloss that is too long is shortened by dropping what a reader can spare first
// (bracketed asides, later clauses, second alternatives) and only then whole words from the
// end. Number words are translated by their digit so that runs of them read as one number.
#ifndef VIN_TOOLS_DATAGEN_GLOSS_H_
#define VIN_TOOLS_DATAGEN_GLOSS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vin::datagen {

inline constexpr size_t kTranslationCapacity = 20;

// The gloss, shortened to at most `capacity` characters at word boundaries. Returns an empty
// text when not even the first word fits; the caller then needs a reviewed wording.
std::string shortenGloss(std::string_view gloss, size_t capacity = kTranslationCapacity);

// The one-character rendering of a number word ("pa" -> "1", ..., "no" -> "0", and the decimal
// point, percent sign and fraction slash), or an empty text for any other word.
std::string numberSymbol(std::string_view word);

// Blanks at both ends removed and inner runs of blanks made single.
std::string squeezeBlanks(std::string_view text);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_GLOSS_H_
