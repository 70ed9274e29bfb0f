// The token stage: turns the words of the splitter into the tokens the grammar reads. It
// handles what acts before the grammar: quotations (ZO, ZOI, LOhU ... LEhU), erasure (SI, SA,
// SU), gluing (ZEI, BU), the words that attach to a neighbour (BAhE to the next word, indicators
// to the previous one) and FAhO, which ends the text the grammar sees.
#ifndef VIN_PARSER_TOKEN_STREAM_H_
#define VIN_PARSER_TOKEN_STREAM_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parser/message.h"
#include "parser/text_position.h"
#include "parser/word_class.h"

namespace vin::parser {

// One word of the text as the tree shows it.
struct Part {
  WordClass cls;
  uint32_t textOffset;
  uint32_t textLength;
  TextPosition where;
};

// One token of the grammar: a word, with the words attached to it (BAhE before, indicators
// after) and, for ZEI and BU, the words glued into it.
// (The one-byte fields first: a token is 16 bytes, and there is one per word.) While the text is
// read, the same records are the words the erasers count, and are then turned into the tokens
// in place, so that the two never take memory side by side.
struct Token {
  WordClass cls;
  bool reported;        // an error was already reported for this token
  bool quoted = false;  // while read: a quoted word or text, which cannot be glued or attached to
                        // (afterwards it means nothing)
  uint32_t firstPart;
  uint32_t partCount;
  uint32_t mainPart;  // the part that names the token in error messages
};

struct Diagnostic {
  TextPosition where;
  std::string word;
  MessageCode code;
  std::string detail;
};

struct TokenStream {
  std::string arena;
  std::vector<Part> parts;
  std::vector<Token> tokens;  // ends with one token of class End
  std::vector<Diagnostic> diagnostics;
  int fahoPart = -1;  // the fa'o that ended the text, or -1
  TextPosition endOfText;

  std::string_view textOf(const Part& p) const {
    return std::string_view(arena).substr(p.textOffset, p.textLength);
  }
  std::string_view wordOf(const Token& t) const {
    return t.partCount == 0 ? std::string_view() : textOf(parts[t.mainPart]);
  }
};

// The words of a text; its positions count lines from `firstLine`.
TokenStream readTokens(std::string_view text, int firstLine = 1);

}  // namespace vin::parser

#endif  // VIN_PARSER_TOKEN_STREAM_H_
