// Splitting text into words. A chunk is a stretch between pauses; a chunk that ends in a
// consonant holds a name (perhaps after la, lai, la'i or doi and the words before them); any
// other chunk is a run of structure words, perhaps ending in one predicate word, which always
// runs to the end of its chunk. Marks that only punctuate (quotes, dashes, ? ! and the like) are
// pauses; digits are read as the number words they stand for; anything else that is not a
// letter of the language makes its chunk an unlexable word that the grammar then rejects.
#include "parser/lexer.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"
#include "parser/cmavo_table.h"
#include "parser/message.h"
#include "parser/word_shape.h"

namespace vin::parser {

namespace {

constexpr std::string_view kDigitWords[] = {"no", "pa", "re", "ci", "vo",
                                            "mu", "xa", "ze", "bi", "so"};

struct PauseTable {
  uint8_t bits[128] = {};
  constexpr PauseTable() {
    for (char c : std::string_view(" \t\r\n\f\v.?!;:()[]{}*\"/-<>"))
      bits[static_cast<uint8_t>(c)] = 1;
  }
};
constexpr PauseTable kAsciiPause;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isVowelOrY(char c) { return isVowel(c) || c == 'y'; }

// Is letters[a..b) a valid piece: a consonant (unless it is the first piece) followed by a run of
// vowels and apostrophes that begins and ends with a vowel.
bool isValidPiece(std::string_view s, size_t a, size_t b, bool first) {
  size_t i = a;
  if (isConsonant(s[i])) {
    ++i;
  } else if (!first) {
    return false;
  }
  if (i >= b || !isVowelOrY(s[i]) || !isVowelOrY(s[b - 1])) return false;
  for (size_t k = i; k < b; ++k) {
    if (!isVowelOrY(s[k]) && s[k] != '\'') return false;
    if (s[k] == '\'' && s[k + 1] == '\'') return false;
  }
  return true;
}

}  // namespace

namespace {

// A dash between a letter and the same letter again draws the sound out (sta–asu, me–elbi):
// it belongs to the word, which is then reported, rather than splitting it into words that
// could be read as something else (a-su, the eraser of the whole text).
bool drawsOut(std::string_view s, size_t i, size_t length) {
  if (i == 0 || i + length >= s.size()) return false;
  char before = static_cast<char>(s[i - 1] | 0x20);
  char after = static_cast<char>(s[i + length] | 0x20);
  return before >= 'a' && before <= 'z' && before == after;
}

}  // namespace

bool isPauseAt(std::string_view s, size_t i, size_t* length) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  *length = 1;
  if (c == '-') return !drawsOut(s, i, 1);
  if (c < 0x80) return kAsciiPause.bits[c] != 0;
  // « » and the typographic dashes, quotes and ellipsis.
  if (c == 0xC2 && i + 1 < s.size()) {
    unsigned char d = static_cast<unsigned char>(s[i + 1]);
    if (d == 0xAB || d == 0xBB || d == 0xA0) {
      *length = 2;
      return true;
    }
  }
  if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
    unsigned char d = static_cast<unsigned char>(s[i + 2]);
    if (d >= 0x90 && d <= 0x95) {  // the dashes
      *length = 3;
      return !drawsOut(s, i, 3);
    }
    if (d == 0x98 || d == 0x9C || d == 0x9D || d == 0xA6 || d == 0xB9 || d == 0xBA) {
      *length = 3;
      return true;
    }
  }
  return false;
}

uint32_t WordStore::sourceOffsetOf(uint32_t textOffset) const {
  if (textOffset < source.size()) return textOffset;
  auto it = std::lower_bound(moved.begin(), moved.end(), std::make_pair(textOffset, uint32_t{0}));
  return it != moved.end() && it->first == textOffset ? it->second : textOffset;
}

Lexer::Lexer(WordStore* store) : store_(store), input_(store->source) {
  // A DOS end-of-file character ends the text.
  size_t eof = input_.find('\x1a');
  if (eof != std::string_view::npos) input_ = input_.substr(0, eof);
}

uint32_t Lexer::store(std::string_view text, size_t rawOffset) {
  if (input_.substr(rawOffset, text.size()) == text) return static_cast<uint32_t>(rawOffset);
  uint32_t offset = static_cast<uint32_t>(store_->source.size() + store_->extra.size());
  store_->extra.append(text);
  store_->moved.emplace_back(offset, static_cast<uint32_t>(rawOffset));
  return offset;
}

bool Lexer::next(RawWord* word) {
  while (queueHead_ >= queue_.size()) {
    queue_.clear();
    queueHead_ = 0;
    if (!fillQueue()) return false;
  }
  *word = queue_[queueHead_++];
  return true;
}

bool Lexer::fillQueue() {
  size_t len = 1;
  while (pos_ < input_.size() && isPauseAt(input_, pos_, &len)) pos_ += len;
  if (pos_ >= input_.size()) return false;
  size_t begin = pos_;
  while (pos_ < input_.size() && !isPauseAt(input_, pos_, &len)) ++pos_;
  splitChunk(begin, pos_);
  lastWordEnd_ = pos_;
  if (!queue_.empty()) queue_.back().endsChunk = true;
  return true;
}

void Lexer::emitText(WordClass cls, std::string_view text, size_t rawOffset, MessageCode problem) {
  RawWord w;
  w.cls = cls;
  w.textOffset = store(text, rawOffset);
  w.textLength = static_cast<uint32_t>(text.size());
  w.sourceOffset = static_cast<uint32_t>(rawOffset);
  w.problem = problem;
  queue_.push_back(w);
}

void Lexer::emit(WordClass cls, size_t from, size_t to, MessageCode problem) {
  emitText(cls, std::string_view(letters_).substr(from, to - from), rawOffsets_[from], problem);
}

void Lexer::splitChunk(size_t begin, size_t end) {
  // Digits stand apart from the letters around them; a chunk with any other foreign character
  // is one unlexable word, kept as written.
  size_t i = begin;
  while (i < end) {
    unsigned char c = static_cast<unsigned char>(input_[i]);
    if (c >= '0' && c <= '9') {
      emitText(WordClass::PA, kDigitWords[c - '0'], i);
      ++i;
      continue;
    }
    size_t j = i;
    bool foreign = false;
    while (j < end) {
      unsigned char d = static_cast<unsigned char>(input_[j]);
      if (d >= '0' && d <= '9') break;
      if (d == 0xE2 && j + 2 < end && static_cast<unsigned char>(input_[j + 1]) == 0x80 &&
          static_cast<unsigned char>(input_[j + 2]) == 0x99) {
        j += 3;  // the typographic apostrophe
        continue;
      }
      if (AccentedVowel(input_.substr(0, end), j) != 0) {
        j += 2;
        continue;
      }
      char lower = (d >= 'A' && d <= 'Z') ? static_cast<char>(d | 0x20) : static_cast<char>(d);
      if (!(d < 0x80 && (isLetter(lower) || lower == ','))) foreign = true;
      ++j;
    }
    if (j > end) j = end;
    if (foreign) {
      std::string lowered;
      for (size_t k = i; k < j; ++k) {
        char d = input_[k];
        lowered.push_back(d >= 'A' && d <= 'Z' ? static_cast<char>(d | 0x20) : d);
      }
      emitText(WordClass::Bad, lowered, i, MessageCode::ForeignCharacter);
    } else {
      splitLetters(i, j);
    }
    i = j;
  }
}

void Lexer::splitLetters(size_t begin, size_t end) {
  letters_.clear();
  breaks_.clear();
  rawOffsets_.clear();
  bool comma = false;
  for (size_t i = begin; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(input_[i]);
    if (c == ',') {
      comma = true;
      continue;
    }
    size_t at = i;
    if (c == 0xE2) {  // the typographic apostrophe
      c = '\'';
      i += 2;
    } else if (char v = AccentedVowel(input_.substr(0, end), i); v != 0) {
      c = static_cast<unsigned char>(v);
      i += 1;
    }
    letters_.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : static_cast<char>(c));
    breaks_.push_back(comma ? 1 : 0);
    rawOffsets_.push_back(static_cast<uint32_t>(at));
    comma = false;
  }
  if (letters_.empty()) return;
  size_t n = letters_.size();
  char last = letters_.back();
  if (isConsonant(last)) {
    // A name, perhaps after la, lai, la'i or doi (where the sequence starts a syllable and a
    // consonant follows it) and the structure words before them.
    std::string_view s = letters_;
    size_t found = std::string_view::npos;
    size_t foundLen = 0;
    for (size_t i = 0; i < n; ++i) {
      if (i > 0 && !isVowelOrY(s[i - 1])) continue;
      static constexpr std::string_view kMarks[] = {"la'i", "lai", "doi", "la"};
      for (std::string_view m : kMarks) {
        if (s.substr(i, m.size()) == m && i + m.size() < n && isConsonant(s[i + m.size()])) {
          found = i;
          foundLen = m.size();
          break;
        }
      }
    }
    size_t nameStart = 0;
    if (found != std::string_view::npos) {
      if (found > 0) splitVowelFinal(0, found);
      WordClass cls = WordClass::Unknown;
      lookupCmavo(s.substr(found, foundLen), &cls);
      emit(cls, found, found + foundLen);
      nameStart = found + foundLen;
    }
    MessageCode why = MessageCode::NotAWord;
    std::string_view name = s.substr(nameStart);
    if (found != std::string_view::npos && !isConsonant(name[0])) {
      emit(WordClass::Bad, nameStart, n, MessageCode::NameNeedsPause);
    } else if (!isGoodName(name, &why)) {
      emit(WordClass::Bad, nameStart, n, why);
    } else {
      emit(WordClass::CMENE, nameStart, n);
    }
    return;
  }
  if (!isVowelOrY(last)) {
    emit(WordClass::Bad, 0, n, MessageCode::EndsInApostrophe);
    return;
  }
  splitVowelFinal(0, n);
}

void Lexer::splitVowelFinal(size_t from, size_t to) {
  std::string_view s = std::string_view(letters_).substr(from, to - from);
  std::string_view br = std::string_view(breaks_).substr(from, to - from);
  size_t n = s.size();
  // starts: 0 and every consonant position whose prefix cuts into valid pieces.
  starts_.clear();
  starts_.push_back(0);
  bool prefixValid = true;
  size_t pieceStart = 0;
  for (size_t i = 1; i < n && prefixValid; ++i) {
    if (!isConsonant(s[i])) continue;
    prefixValid = isValidPiece(s, pieceStart, i, pieceStart == 0);
    pieceStart = i;
    if (prefixValid) starts_.push_back(i);
  }
  bool allPieces = prefixValid && isValidPiece(s, pieceStart, n, pieceStart == 0);
  bool hasPair = false;
  {
    char prev = 0;
    for (char c : s) {
      if (c == 'y' || c == '\'') continue;
      if (prev != 0 && isConsonant(prev) && isConsonant(c)) hasPair = true;
      prev = c;
    }
  }
  if (hasPair) {
    for (size_t i : starts_) {
      if (n - i > kMaxBrivlaLength) continue;
      if (i + 3 < n && isConsonant(s[i]) && isVowel(s[i + 1]) && isConsonant(s[i + 2]) &&
          s[i + 3] == 'y' && isLujvo(s.substr(i))) {
        emitPieces(from, from + i);
        emit(WordClass::BRIVLA, from + i, to);
        return;
      }
    }
    for (size_t k = starts_.size(); k-- > 0;) {
      size_t i = starts_[k];
      if (n - i > kMaxBrivlaLength) break;
      if (brivlaKind(s.substr(i), br.substr(i)) != BrivlaKind::None) {
        emitPieces(from, from + i);
        emit(WordClass::BRIVLA, from + i, to);
        return;
      }
    }
  }
  if (allPieces) {
    emitPieces(from, to);
    return;
  }
  ShapeFault fault = explainBadShape(s, br);
  emit(WordClass::Bad, from, to, fault.code);
  queue_.back().spotFrom = static_cast<uint32_t>(fault.from);
  queue_.back().spotLength = static_cast<uint32_t>(fault.length);
}

void Lexer::emitPieces(size_t from, size_t to) {
  size_t a = from;
  while (a < to) {
    size_t b = a + 1;
    while (b < to && !isConsonant(letters_[b])) ++b;
    std::string_view piece = std::string_view(letters_).substr(a, b - a);
    WordClass cls = WordClass::Unknown;
    if (!lookupCmavo(piece, &cls)) {
      if (piece.size() == 2 && isConsonant(piece[0]) && piece[1] == 'y') cls = WordClass::BY;
      // A drawn-out hesitation (.yyy.) is still the hesitation word.
      if (piece.find_first_not_of('y') == std::string_view::npos) cls = WordClass::Y;
    }
    emit(cls, a, b);
    a = b;
  }
}

bool Lexer::readZoiText(std::string_view delimiterText, ZoiText* out) {
  // The delimiter may live in the word store, which grows below.
  const std::string delimiter(delimiterText);
  // The text runs from after the pauses that follow the delimiter to the pauses before the next
  // chunk (bounded by blanks and periods) that reads as the delimiter.
  auto isZoiPause = [](char c) { return isBlank(c) || c == '.'; };
  size_t p = pos_;
  while (p < input_.size() && isZoiPause(input_[p])) ++p;
  size_t textBegin = p;
  size_t scan = p;
  while (scan < input_.size()) {
    while (scan < input_.size() && isZoiPause(input_[scan])) ++scan;
    size_t chunkBegin = scan;
    while (scan < input_.size() && !isZoiPause(input_[scan])) ++scan;
    if (chunkBegin == scan) break;
    // Normalise the chunk: lower case, commas dropped.
    std::string_view chunk = input_.substr(chunkBegin, scan - chunkBegin);
    size_t k = 0;
    bool same = true;
    for (char c : chunk) {
      if (c == ',') continue;
      char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
      if (k >= delimiter.size() || delimiter[k] != lc) {
        same = false;
        break;
      }
      ++k;
    }
    if (!same || k != delimiter.size()) continue;
    // The quoted pieces, each exactly as written: quoted text is not the language's, and its
    // capitals are the writer's (names, abbreviations).
    out->pieces.clear();
    size_t q = textBegin;
    while (q < chunkBegin) {
      while (q < chunkBegin && isBlank(input_[q])) ++q;
      size_t b = q;
      while (q < chunkBegin && !isBlank(input_[q])) ++q;
      size_t e = q;
      // Periods that stand next to the closing delimiter are pauses, not text.
      if (q >= chunkBegin) {
        while (e > b && input_[e - 1] == '.') --e;
      }
      if (e > b) {
        RawWord w;
        w.cls = WordClass::Anything;
        w.textOffset = static_cast<uint32_t>(b);
        w.textLength = static_cast<uint32_t>(e - b);
        w.sourceOffset = static_cast<uint32_t>(b);
        out->pieces.push_back(w);
      }
    }
    out->closing.cls = WordClass::AnyWord;
    out->closing.textOffset = store(delimiter, chunkBegin);
    out->closing.textLength = static_cast<uint32_t>(delimiter.size());
    out->closing.sourceOffset = static_cast<uint32_t>(chunkBegin);
    out->closing.endsChunk = true;
    pos_ = scan;
    lastWordEnd_ = scan;
    queue_.clear();
    queueHead_ = 0;
    return true;
  }
  return false;
}

}  // namespace vin::parser
