// A message line is taken apart from the front: the word may hold any character, even a quote
// or a colon, so the word's end is the last `": ` of the line.
#include "gloss/parse_message.h"

#include <charconv>

#include "common/text.h"

namespace vin::gloss {
namespace {

// Reads a decimal number at `pos`, moving past it; -1 when there is none or it is too large.
int readNumber(std::string_view line, size_t& pos) {
  int value = 0;
  auto [end, ec] = std::from_chars(line.data() + pos, line.data() + line.size(), value);
  if (ec != std::errc() || value < 0) return -1;
  pos = static_cast<size_t>(end - line.data());
  return value;
}

bool readLiteral(std::string_view line, size_t& pos, std::string_view literal) {
  if (line.substr(pos, literal.size()) != literal) return false;
  pos += literal.size();
  return true;
}

ParseMessage readLine(std::string_view line) {
  ParseMessage message;
  message.whole = std::string(line);
  size_t pos = 0;
  int lineNumber = 0, column = 0;
  if (!readLiteral(line, pos, "line ") || (lineNumber = readNumber(line, pos)) < 0 ||
      !readLiteral(line, pos, ", column ") || (column = readNumber(line, pos)) < 0 ||
      !readLiteral(line, pos, ", ")) {
    message.text = message.whole;
    return message;
  }
  if (readLiteral(line, pos, "end of text: ")) {
    message.atEnd = true;
  } else {
    // The words the parser left out of a sentence: `word "w" left out: ...` (`words` for more).
    message.several = readLiteral(line, pos, "words \"");
    size_t close = line.rfind("\": ");
    size_t leftOut = line.rfind("\" left out: ");
    if (!message.several && !readLiteral(line, pos, "word \"")) close = std::string_view::npos;
    if (leftOut != std::string_view::npos && leftOut >= pos &&
        (close == std::string_view::npos || close < pos || leftOut > close)) {
      message.leftOut = true;
      close = leftOut;
    }
    if (close == std::string_view::npos || close < pos) {
      message.text = message.whole;
      return message;
    }
    message.word = std::string(line.substr(pos, close - pos));
    pos = close + (message.leftOut ? 2 : 3);
  }
  message.line = lineNumber;
  message.column = column;
  message.text = std::string(line.substr(pos));
  return message;
}

}  // namespace

std::vector<ParseMessage> readParseMessages(std::string_view stderrText) {
  std::vector<ParseMessage> messages;
  for (std::string_view line : SplitLines(stderrText)) {
    if (!line.empty()) messages.push_back(readLine(line));
  }
  return messages;
}

std::string locatedMessage(std::string_view fileName, const ParseMessage& message) {
  std::string out(fileName);
  if (message.line == 0) return out + ": " + message.whole;
  out += ":" + std::to_string(message.line) + ":" + std::to_string(message.column) + ": ";
  if (message.atEnd)
    out += "end of text: ";
  else
    out += (message.several ? "words \"" : "word \"") + message.word +
           (message.leftOut ? "\" " : "\": ");
  return out + message.text;
}

}  // namespace vin::gloss
