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

// The class of a token. classify() gives the first seven by the word as written; the
// translator changes a class on the way: a compound that does not decompose becomes a borrowed
// predicate (LEhAVLA), an elided terminator is ELIDED, and a token the display rules drop is
// SKIP. kNone is the class before the first token.
enum class WordClass {
  kNone,
  kBoundary,
  kPrep,
  kQuoted,
  kName,
  kCmavo,
  kGismu,
  kLujvo,
  kLehavla,
  kElided,
  kSkip,
};

// A class's name is the label it shows as; a label field holds at most 10 characters.
inline constexpr size_t kWordClassCapacity = 10;

// "BOUNDARY", "PREP", "QUOTED", "NAME", "CMAVO", "GISMU", "LUJVO", "LEhAVLA", "ELIDED", "SKIP";
// "" for kNone.
std::string_view wordClassName(WordClass wordClass);

// The characters that begin a boundary token.
inline constexpr std::string_view kDelimiterSet = "<{[( .)]}>";

// One letter per character of the word: "C" consonant (and any other sign), "V" vowel,
// "Y" the letter y, "h" the apostrophe, "R" an r or n that can only be a joining consonant.
std::string wordShape(std::string_view word);
// The same letters written into `shape`, which has room for word.size() characters.
void writeWordShape(std::string_view word, char* shape);

// A word's shape held on the stack when it fits (every word a row holds does), since every
// word of a text is classified and every compound walked over by it.
class ShapeText {
 public:
  explicit ShapeText(std::string_view word) {
    if (word.size() <= sizeof buffer_) {
      writeWordShape(word, buffer_);
      view_ = std::string_view(buffer_, word.size());
    } else {
      long_ = wordShape(word);
      view_ = long_;
    }
  }
  ShapeText(const ShapeText&) = delete;
  ShapeText& operator=(const ShapeText&) = delete;
  std::string_view view() const { return view_; }

 private:
  char buffer_[256];
  std::string long_;
  std::string_view view_;
};

// The class of a token as written, given the quote state of the translator (above 0 while a
// quotation is open). An empty token has no last letter and counts as a structure word.
WordClass classify(std::string_view word, int quoteState);

}  // namespace vin

#endif  // VIN_LEXDATA_WORD_SHAPE_H_
