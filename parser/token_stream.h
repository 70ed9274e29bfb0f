// The token stage: turns the words of the splitter into the tokens the grammar reads. It
// handles what acts before the grammar: quotations (ZO, ZOI, LOhU ... LEhU), erasure (SI, SA,
// SU), gluing (ZEI, BU), the words that attach to a neighbour (BAhE to the next word, indicators
// to the previous one) and FAhO, which ends the text the grammar sees.
#ifndef VIN_PARSER_TOKEN_STREAM_H_
#define VIN_PARSER_TOKEN_STREAM_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/lexer.h"
#include "parser/message.h"
#include "parser/text_position.h"
#include "parser/word_class.h"

namespace vin::parser {

// One word of the text as the tree shows it. (Eight bytes: there is one per word of the text, and
// the text is kept whole for the erasers. A word of 2^24 letters or more, which only a text with
// no pause in millions of letters makes, keeps its length aside.)
struct Part {
  uint32_t textOffset;       // in the word store; where it stands in the source follows from it
  uint32_t textLength : 24;  // kLongPart: see TokenStream::longParts
  WordClass cls : 8;
};
constexpr uint32_t kLongPart = (1u << 24) - 1;

// One token of the grammar: a word, with the words attached to it (BAhE before, indicators
// after) and, for ZEI and BU, the words glued into it.
// (A token is 12 bytes, and there is one per word.) While the text is read, the same records are
// the words the erasers count, and are then turned into the tokens in place, so that the two
// never take memory side by side. The tokens' parts follow each other without a gap, so a token's
// parts run to the next token's first part and need no count; a word being read keeps its count
// where the token will keep its main part.
struct Token {
  WordClass cls;
  bool reported;        // an error was already reported for this token
  bool quoted = false;  // while read: a quoted word or text, which cannot be glued or attached to
                        // (afterwards it means nothing)
  uint32_t firstPart;
  union {
    uint32_t partCount;  // while read
    uint32_t mainPart;   // the part that names the token in error messages
  };
};

struct Diagnostic {
  TextPosition where;
  std::string word;
  MessageCode code;
  std::string detail;
};

struct TokenStream {
  WordStore words;
  std::vector<Part> parts;
  std::vector<std::pair<uint32_t, uint32_t>> longParts;  // (text offset, length), in text order
  std::vector<Token> tokens;                             // ends with one token of class End
  std::vector<Diagnostic> diagnostics;
  int fahoPart = -1;  // the fa'o that ended the text, or -1
  TextPosition endOfText;
  LinePositions positions;

  std::string_view textOf(const Part& p) const {
    return words.textAt(p.textOffset, p.textLength != kLongPart ? p.textLength : longLength(p));
  }
  uint32_t longLength(const Part& p) const;
  TextPosition whereOf(const Part& p) const {
    return positions.at(words.source, words.sourceOffsetOf(p.textOffset));
  }
  std::string_view wordOf(const Token& t) const {
    return t.cls == WordClass::End ? std::string_view() : textOf(parts[t.mainPart]);
  }
  // The number of parts of tokens[i]: none for the End token.
  uint32_t partCount(size_t i) const {
    return tokens[i].cls == WordClass::End ? 0 : tokens[i + 1].firstPart - tokens[i].firstPart;
  }
};

// The words of a text; its positions count lines from `firstLine`. The stream keeps the text.
TokenStream readTokens(std::string text, int firstLine = 1);

}  // namespace vin::parser

#endif  // VIN_PARSER_TOKEN_STREAM_H_
