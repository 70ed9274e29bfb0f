// The word splitter: cuts running text into the words of the language, one at a time, and gives
// each its class. It keeps the raw text at hand so that the token stage can take a ZOI quotation
// from the text as written, and it never splits text it has not reached.
#ifndef VIN_PARSER_LEXER_H_
#define VIN_PARSER_LEXER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parser/text_position.h"
#include "parser/word_class.h"

namespace vin::parser {

enum class MessageCode : uint8_t;

struct RawWord {
  WordClass cls = WordClass::End;
  uint32_t textOffset = 0;  // in the arena: lower case, commas dropped, no leading period
  uint32_t textLength = 0;
  TextPosition where;
  bool endsChunk = false;  // a pause follows the word
  MessageCode problem{};   // for WordClass::Bad: what is wrong, for the error message
  // The letters of the word the problem lies in, named in the message (none when 0 long).
  uint32_t spotFrom = 0;
  uint32_t spotLength = 0;
};

class Lexer {
 public:
  // `arena` receives the text of every word; it must outlive the words.
  // Positions count lines from `firstLine` (a line of a longer input read as a text of its own).
  Lexer(std::string_view input, std::string* arena, int firstLine = 1);

  // The next word, or false at the end of the input.
  bool next(RawWord* word);

  // After a ZOI delimiter that ends its chunk: the raw text up to the next chunk equal to the
  // delimiter, appended to the arena as its blank-separated pieces. False (and nothing consumed)
  // when the delimiter never comes back.
  struct ZoiText {
    std::vector<RawWord> pieces;
    RawWord closing;
  };
  bool readZoiText(std::string_view delimiter, ZoiText* out);

  std::string_view textOf(const RawWord& w) const {
    return std::string_view(*arena_).substr(w.textOffset, w.textLength);
  }

  // The line and column of a byte offset at or after the last one asked for.
  TextPosition positionOf(size_t offset);

  // Where the text ends: just after its last word.
  TextPosition endPosition() { return positionOf(lastWordEnd_); }

 private:
  bool fillQueue();
  void splitChunk(size_t begin, size_t end);
  void splitLetters(size_t begin, size_t end);
  void splitVowelFinal(size_t from, size_t to);
  void emitPieces(size_t from, size_t to);
  void emit(WordClass cls, size_t from, size_t to, MessageCode problem = {});
  void emitText(WordClass cls, std::string_view text, size_t rawOffset, MessageCode problem = {});

  std::string_view input_;
  std::string* arena_;
  size_t pos_ = 0;
  size_t lastWordEnd_ = 0;
  std::vector<RawWord> queue_;
  size_t queueHead_ = 0;
  // The chunk being split: its letters, the comma marks and each letter's raw offset.
  std::string letters_;
  std::string breaks_;
  std::vector<uint32_t> rawOffsets_;
  std::vector<size_t> starts_;
  // Cursor for positionOf.
  size_t cursorOffset_ = 0;
  int firstLine_;
  TextPosition cursor_;
  size_t lineStart_ = 0;
};

// True for the bytes and characters the splitter reads as a pause; `length` gets the byte length
// of the character at s[i] (1 for ASCII).
bool isPauseAt(std::string_view s, size_t i, size_t* length);

}  // namespace vin::parser

#endif  // VIN_PARSER_LEXER_H_
