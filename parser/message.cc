// Message texts and their shared format.
#include "parser/message.h"

#include <array>

namespace vin::parser {

namespace {

// Keeps the wording and severity of the messages in a table indexed by code, checked at compile
// time, and builds the finished message lines from it. formatMessage and formatLeftOut both start
// with the position and pass the words quoted from the text through appendEscaped, while the fixed
// texts and the caller's detail are added as they are. isError and messageText are plain lookups,
// so the rows must follow the order of the enum.
struct MessageEntry {
  MessageCode code;
  bool error;
  std::string_view text;
};

// The size comes from MessageCode::Count, so a surplus row does not compile. A new code needs its
// row at the same place as in the enum.
constexpr std::array<MessageEntry, static_cast<size_t>(MessageCode::Count)> kMessages = {{
    {MessageCode::NotAWord, true,
     "not a word of the language: its letters make no structure word, root, compound or "
     "borrowing"},
    {MessageCode::ShapeApostrophe, true,
     "not a word of the language: an apostrophe must stand between two vowels"},
    {MessageCode::ShapePair, true, "not a word of the language: no word may hold the consonants"},
    {MessageCode::ShapeInitial, true,
     "not a word of the language: no word may begin with the consonants"},
    {MessageCode::ShapeVowels, true,
     "not a word of the language: an apostrophe or a comma must stand between the vowels"},
    {MessageCode::ShapeSyllables, true,
     "not a word of the language: a vowel is missing (a word with a consonant pair has two "
     "syllables or more)"},
    {MessageCode::UnknownCmavo, true, "not a known structure word"},
    {MessageCode::ForeignCharacter, true,
     "not a word of the language: it holds a character that is not a letter of the language"},
    {MessageCode::EndsInApostrophe, true, "not a word of the language: it ends in an apostrophe"},
    {MessageCode::NameNeedsPause, true,
     "not a good name: a vowel-initial name needs a pause before it"},
    {MessageCode::NameEnd, true, "not a good name: a name must end in a consonant"},
    {MessageCode::NameLetter, true,
     "not a good name: it holds a letter that is not of the language"},
    {MessageCode::NameApostrophe, true,
     "not a good name: an apostrophe must stand between two vowels"},
    {MessageCode::NamePair, true,
     "not a good name: it holds a consonant pair that is not permissible"},
    {MessageCode::ZoiUnclosed, true,
     "the quotation is never closed: its delimiter does not come back"},
    {MessageCode::ZoiNoPause, true, "a quotation's delimiter must be followed by a pause"},
    {MessageCode::LohuUnclosed, true, "the quotation is never closed by le'u"},
    {MessageCode::SiNothing, false, "there is no word before it to erase; it is dropped"},
    {MessageCode::BuNothing, true, "there is no word before it to make a letter of"},
    {MessageCode::ZeiNothing, true, "it needs a word on each side to join"},
    {MessageCode::BaheAtEnd, true, "there is no word after it to mark"},
    {MessageCode::FahoRest, false, "the text after it is not parsed"},
    {MessageCode::SuErases, false, "it erases the text before it"},
    {MessageCode::Expected, true, "expected"},
    {MessageCode::NestingTooDeep, true, "nesting deeper than"},
    {MessageCode::LeftOut, true, "left out: expected"},
}};

// Catches a forgotten row too: the array then ends in a zero-filled entry whose code is 0,
// NotAWord, which does not match its index of 25.
constexpr bool tableInOrder() {
  for (size_t i = 0; i < kMessages.size(); ++i) {
    if (static_cast<size_t>(kMessages[i].code) != i) return false;
  }
  return true;
}
static_assert(tableInOrder(), "kMessages must list the codes in order");

// A control byte of the text (a NUL, an escape) is shown as \xNN: written raw it would cut the
// message or act on the terminal.
void appendEscaped(std::string_view word, std::string* out) {
  constexpr char kHex[] = "0123456789abcdef";
  for (char ch : word) {
    // Where char is signed, a byte of 0x80 or more would be negative and pass the test for below
    // 0x20, so UTF-8 letters would be escaped; as unsigned values they are copied unchanged.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      out->append("\\x");
      // High half first: 0x1b takes kHex[1] and kHex[11] and is written as \x1b.
      out->push_back(kHex[c >> 4]);
      out->push_back(kHex[c & 15]);
    } else {
      out->push_back(ch);
    }
  }
}

}  // namespace

// The code must be that of a message: Count would index one past the last row.
bool isError(MessageCode code) { return kMessages[static_cast<size_t>(code)].error; }

std::string_view messageText(MessageCode code) { return kMessages[static_cast<size_t>(code)].text; }

std::string formatLeftOut(TextPosition where, std::string_view words, int count,
                          std::string_view expected) {
  // The count only picks singular or plural; the words themselves arrive joined in one string.
  std::string out = "line " + std::to_string(where.line) + ", column " +
                    std::to_string(where.column) + (count == 1 ? ", word \"" : ", words \"");
  appendEscaped(words, &out);
  out += "\" ";
  out += messageText(MessageCode::LeftOut);
  out += " ";
  out += expected;
  return out;
}

std::string formatMessage(TextPosition where, std::string_view word, MessageCode code,
                          std::string_view detail) {
  std::string out =
      "line " + std::to_string(where.line) + ", column " + std::to_string(where.column) + ", ";
  if (word.empty()) {
    out += "end of text";
  } else {
    out += "word \"";
    appendEscaped(word, &out);
    out += "\"";
  }
  out += ": ";
  out += messageText(code);
  // Texts such as "nesting deeper than" need the detail to be complete; without a detail no space
  // is left at the end.
  if (!detail.empty()) {
    out += " ";
    out += detail;
  }
  return out;
}

}  // namespace vin::parser
