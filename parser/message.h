// The messages the parser writes on standard error, one table indexed by code, and the one
// format they all share: where, the word found, and what is wrong.
#ifndef VIN_PARSER_MESSAGE_H_
#define VIN_PARSER_MESSAGE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "parser/text_position.h"

namespace vin::parser {

enum class MessageCode : uint8_t {
  NotAWord,
  ShapeApostrophe,
  ShapePair,
  ShapeInitial,
  ShapeVowels,
  ShapeSyllables,
  UnknownCmavo,
  ForeignCharacter,
  EndsInApostrophe,
  NameNeedsPause,
  NameEnd,
  NameLetter,
  NameApostrophe,
  NamePair,
  ZoiUnclosed,
  ZoiNoPause,
  LohuUnclosed,
  SiNothing,
  BuNothing,
  ZeiNothing,
  BaheAtEnd,
  FahoRest,
  SuErases,
  Expected,
  NestingTooDeep,
  LeftOut,
  Count
};

// Errors make the run fail (exit status 1); notes only inform.
bool isError(MessageCode code);

std::string_view messageText(MessageCode code);

// "line 3, column 5, word "cu": <text>[ detail]"; an empty word is written as "end of text".
std::string formatMessage(TextPosition where, std::string_view word, MessageCode code,
                          std::string_view detail = {});

// "line 3, column 5, word "xenris" left out: expected ...", or "words "a b" left out: ..." for
// more than one: the words the grammar stepped over to parse the rest of their sentence.
std::string formatLeftOut(TextPosition where, std::string_view words, int count,
                          std::string_view expected);

}  // namespace vin::parser

#endif  // VIN_PARSER_MESSAGE_H_
