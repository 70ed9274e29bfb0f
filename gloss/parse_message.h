// The parser's messages on standard error, `line L, column C, word "w": text` (or `end of text`
// in place of the word), read back into their parts so that vingloss can show them as
// `FILE:LINE:COLUMN: ...` and at the word they name.
#ifndef VIN_GLOSS_PARSE_MESSAGE_H_
#define VIN_GLOSS_PARSE_MESSAGE_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::gloss {

struct ParseMessage {
  int line = 0;  // 0 when the line did not have the parser's form
  int column = 0;
  bool atEnd = false;    // the message is about the end of the text, not a word
  bool leftOut = false;  // `word "w" left out: ...`: the text is `left out: ...`
  bool several = false;  // `words "a b" ...`: the parser left out more than one word
  std::string word;
  std::string text;   // after the position and the word
  std::string whole;  // the line as the parser wrote it
};

std::vector<ParseMessage> readParseMessages(std::string_view stderrText);

// `FILE:LINE:COLUMN: word "w": text`, or the whole line after `FILE: ` when it has no position.
std::string locatedMessage(std::string_view fileName, const ParseMessage& message);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_PARSE_MESSAGE_H_
