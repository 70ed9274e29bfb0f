// Word shapes and word classes. The language's words can be told apart by the pattern of their
// letters alone: structure words have no consonant clusters, root predicates are five letters
// CVCCV or CCVCV, compounds hold clusters or joining letters, names end in a consonant. The
// shape string is also what the compound splitter walks over.
#ifndef VIN_LEXDATA_WORD_SHAPE_H_
#define VIN_LEXDATA_WORD_SHAPE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vin {

// A word class is a text of at most 10 characters.
inline constexpr size_t kWordClassCapacity = 10;

inline constexpr std::string_view kClassBoundary = "BOUNDARY";
inline constexpr std::string_view kClassPrep = "PREP";
inline constexpr std::string_view kClassQuoted = "QUOTED";
inline constexpr std::string_view kClassName = "NAME";
inline constexpr std::string_view kClassCmavo = "CMAVO";
inline constexpr std::string_view kClassGismu = "GISMU";
inline constexpr std::string_view kClassLujvo = "LUJVO";

// The characters that begin a boundary token.
inline constexpr std::string_view kDelimiterSet = "<{[( .)]}>";

// One letter per character of the word: "C" consonant (and any other sign), "V" vowel,
// "Y" the letter y, "h" the apostrophe, "R" an r or n that can only be a joining consonant.
std::string wordShape(std::string_view word);

// The class of a token as written, given the quote state of the translator (above 0 while a
// quotation is open). An empty token has no last letter and counts as a structure word.
std::string classify(std::string_view word, int quoteState);

}  // namespace vin

#endif  // VIN_LEXDATA_WORD_SHAPE_H_
