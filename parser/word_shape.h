// The shape rules of the language's words: letters, consonant pairs, and the tests that tell a
// root predicate (gismu), a compound (lujvo) and a borrowing (fu'ivla) apart. Words are given in
// lower case without commas; `breaks`, when not empty, has one byte per letter, non-zero where a
// comma stood before that letter (a comma keeps two vowels from forming a diphthong).
#ifndef VIN_PARSER_WORD_SHAPE_H_
#define VIN_PARSER_WORD_SHAPE_H_

#include <string_view>

#include "parser/message.h"

namespace vin::parser {

enum class BrivlaKind { None, Gismu, Lujvo, Fuhivla };

// Predicate words longer than this are not looked for: no real word comes near it, and the
// bound keeps the splitting of a long run of letters linear.
constexpr size_t kMaxBrivlaLength = 256;

bool isVowel(char c);      // a e i o u (not y)
bool isConsonant(char c);  // the 17 consonants
bool isLetter(char c);     // the alphabet of the language, apostrophe included

bool isPermissiblePair(char x, char y);
bool isInitialPair(char x, char y);

bool isGismu(std::string_view w);
bool isLujvo(std::string_view w);
bool isFuhivla(std::string_view w, std::string_view breaks);
BrivlaKind brivlaKind(std::string_view w, std::string_view breaks);

// Why a run of letters that ends in a vowel reads as no word: the first fault found, and the
// letters it lies in (w.substr(from, length); length 0 when the fault names no letters).
struct ShapeFault {
  MessageCode code;
  size_t from = 0;
  size_t length = 0;
};
ShapeFault explainBadShape(std::string_view w, std::string_view breaks);

// A word the splitter rejected for its shape that still has a predicate word's outline: letters
// of the language only, a consonant pair (hyphens and apostrophes aside) and a vowel at its end.
// The grammar lets such a word stand where a predicate word goes, so that only it loses its
// grammar, not its neighbours (a compound with a forbidden pair, `tedskepre`).
bool hasPredicateOutline(std::string_view w);

// A name chunk that passes the letter, apostrophe and consonant-pair checks; on failure `why`
// says what is wrong, for the error message.
bool isGoodName(std::string_view w, MessageCode* why);

}  // namespace vin::parser

#endif  // VIN_PARSER_WORD_SHAPE_H_
