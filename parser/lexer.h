// The word splitter: cuts running text into the words of the language, one at a time, and gives
// each its class. It keeps the raw text at hand so that the token stage can take a ZOI quotation
// from the text as written, and it never splits text it has not reached.
#ifndef VIN_PARSER_LEXER_H_
#define VIN_PARSER_LEXER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/word_class.h"

namespace vin::parser {

enum class MessageCode : uint8_t;

// Where the words' letters are kept. A word that the source holds exactly as the tree shows it
// (lower case, no commas, no accents: nearly every word) is read from the source itself, and its
// text offset is its byte offset there; the others are written after the source, in `extra`,
// with a note of where they stand in the source. So the words cost no copy of the text.
struct WordStore {
  std::string source;
  std::string extra;  // its text offsets count on from source.size()
  // (text offset, source offset) of each word in `extra`, in the order of both.
  std::vector<std::pair<uint32_t, uint32_t>> moved;

  std::string_view textAt(uint32_t offset, uint32_t length) const {
    return offset < source.size() ? std::string_view(source).substr(offset, length)
                                  : std::string_view(extra).substr(offset - source.size(), length);
  }
  // Where the word at a text offset stands in the source.
  uint32_t sourceOffsetOf(uint32_t textOffset) const;
};

struct RawWord {
  WordClass cls = WordClass::End;
  uint32_t textOffset = 0;  // in the word store: lower case, commas dropped, no leading period
  uint32_t textLength = 0;
  uint32_t sourceOffset = 0;  // where it stands in the source
  bool endsChunk = false;     // a pause follows the word
  MessageCode problem{};      // for WordClass::Bad: what is wrong, for the error message
  // The letters of the word the problem lies in, named in the message (none when 0 long).
  uint32_t spotFrom = 0;
  uint32_t spotLength = 0;
};

class Lexer {
 public:
  // Splits store->source; the words that it does not hold as they are go to store->extra. The
  // store must stay where it is while the lexer reads.
  explicit Lexer(WordStore* store);

  // The next word, or false at the end of the input.
  bool next(RawWord* word);

  // After a ZOI delimiter that ends its chunk: the raw text up to the next chunk equal to the
  // delimiter, as its blank-separated pieces. False (and nothing consumed)
  // when the delimiter never comes back.
  struct ZoiText {
    std::vector<RawWord> pieces;
    RawWord closing;
  };
  bool readZoiText(std::string_view delimiter, ZoiText* out);

  std::string_view textOf(const RawWord& w) const {
    return store_->textAt(w.textOffset, w.textLength);
  }

  // Where the text ends: just after its last word.
  size_t endOffset() const { return lastWordEnd_; }

 private:
  bool fillQueue();
  void splitChunk(size_t begin, size_t end);
  void splitLetters(size_t begin, size_t end);
  void splitVowelFinal(size_t from, size_t to);
  void emitPieces(size_t from, size_t to);
  void emit(WordClass cls, size_t from, size_t to, MessageCode problem = {});
  void emitText(WordClass cls, std::string_view text, size_t rawOffset, MessageCode problem = {});
  uint32_t store(std::string_view text, size_t rawOffset);

  WordStore* store_;
  std::string_view input_;
  size_t pos_ = 0;
  size_t lastWordEnd_ = 0;
  std::vector<RawWord> queue_;
  size_t queueHead_ = 0;
  // The chunk being split: its letters, the comma marks and each letter's raw offset.
  std::string letters_;
  std::string breaks_;
  std::vector<uint32_t> rawOffsets_;
  std::vector<size_t> starts_;
};

// True for the bytes and characters the splitter reads as a pause; `length` gets the byte length
// of the character at s[i] (1 for ASCII).
bool isPauseAt(std::string_view s, size_t i, size_t* length);

}  // namespace vin::parser

#endif  // VIN_PARSER_LEXER_H_
