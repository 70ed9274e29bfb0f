// Shape tests for predicate words and names, written from the word-formation rules: consonant
// pairs, the rafsi shapes with their hyphens, and the tests a borrowing must pass.
#include "parser/word_shape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vin::parser {

namespace {

// One bit set per letter class, looked up by byte: the shape tests run on every letter.
enum : uint8_t { kVowel = 1, kConsonant = 2, kVoiced = 4, kUnvoiced = 8 };

struct LetterTable {
  uint8_t bits[256] = {};
  constexpr LetterTable() {
    for (char c : std::string_view("aeiou")) bits[static_cast<uint8_t>(c)] |= kVowel;
    for (char c : std::string_view("bcdfgjklmnprstvxz"))
      bits[static_cast<uint8_t>(c)] |= kConsonant;
    for (char c : std::string_view("bdgjvz")) bits[static_cast<uint8_t>(c)] |= kVoiced;
    for (char c : std::string_view("ptkcfsx")) bits[static_cast<uint8_t>(c)] |= kUnvoiced;
  }
};
constexpr LetterTable kLetters;

bool hasBits(char c, uint8_t b) { return (kLetters.bits[static_cast<uint8_t>(c)] & b) != 0; }
bool isVoiced(char c) { return hasBits(c, kVoiced); }
bool isUnvoiced(char c) { return hasBits(c, kUnvoiced); }
bool isSibilant(char c) { return c == 'c' || c == 'j' || c == 's' || c == 'z'; }

// The letters of w not counting apostrophes and y, the count the brivla tests use.
bool hasPairInFirstFive(std::string_view w) {
  char prev = 0;
  int counted = 0;
  for (char c : w) {
    if (c == '\'' || c == 'y') continue;
    if (++counted > 5) break;
    if (prev != 0 && isConsonant(prev) && isConsonant(c)) return true;
    prev = c;
  }
  return false;
}

bool isCvvVowels(std::string_view v) {
  // ai ei oi au, or V'V
  if (v.size() == 2) return v == "ai" || v == "ei" || v == "oi" || v == "au";
  return v.size() == 3 && isVowel(v[0]) && v[1] == '\'' && isVowel(v[2]);
}

bool isPermissibleTriple(char x, char y, char z) {
  if (!isPermissiblePair(x, y) || !isInitialPair(y, z)) return false;
  if (x == 'n' && ((y == 'd' && (z == 'j' || z == 'z')) || (y == 't' && (z == 'c' || z == 's'))))
    return false;
  return true;
}

enum class Rafsi { CVC, CCV, CVV, Four, Five };

// Matches a rafsi of the given shape at w[pos]; returns its length or 0.
size_t matchRafsi(std::string_view w, size_t pos, Rafsi shape) {
  auto at = [&](size_t i) -> char { return pos + i < w.size() ? w[pos + i] : '\0'; };
  auto C = [&](size_t i) { return isConsonant(at(i)); };
  auto V = [&](size_t i) { return isVowel(at(i)); };
  switch (shape) {
    case Rafsi::CVC:
      return C(0) && V(1) && C(2) ? 3 : 0;
    case Rafsi::CCV:
      return C(0) && C(1) && isInitialPair(at(0), at(1)) && V(2) ? 3 : 0;
    case Rafsi::CVV:
      if (!C(0)) return 0;
      if (pos + 3 <= w.size() && isCvvVowels(w.substr(pos + 1, 2)) &&
          !(pos + 3 < w.size() && at(3) == '\''))
        return 3;
      if (pos + 4 <= w.size() && isCvvVowels(w.substr(pos + 1, 3))) return 4;
      return 0;
    case Rafsi::Four:
      if (C(0) && V(1) && C(2) && C(3) && isPermissiblePair(at(2), at(3))) return 4;
      if (C(0) && C(1) && isInitialPair(at(0), at(1)) && V(2) && C(3)) return 4;
      return 0;
    case Rafsi::Five:
      return isGismu(w.substr(pos, 5)) ? 5 : 0;
  }
  return 0;
}

bool endsInConsonant(Rafsi r) { return r == Rafsi::CVC || r == Rafsi::Four; }

// Can w[pos:] be read as the rest of a lujvo, `index` rafsi having been read, the last of shape
// `prev` ending at pos? `firstCvv` tells whether that last rafsi was a CVV one that began a part
// of the word (r/n hyphen rules): the word's first rafsi, or the first after a y hyphen, since
// what a y joins may be a compound of its own (sedysa'orgau is sedu + sa'orgau). After a y the
// r hyphen is let in, not required: sedysa'ogau was a compound before and stays one.
// Readings already found to fail, so that the search over rafsi and hyphens stays linear in
// the length of the word: one bit per (position, rafsi count 0/1/more, last shape, first CVV).
// Words of ordinary length keep the table on the stack.
struct LujvoMemo {
  static constexpr size_t kInline = 40;
  static constexpr size_t kPerPosition = 3 * 5 * 2;
  uint8_t small[(kInline + 1) * kPerPosition] = {};
  std::vector<uint8_t> large;
  uint8_t* failed = small;
  explicit LujvoMemo(size_t n) {
    if (n > kInline) {
      large.assign((n + 1) * kPerPosition, 0);
      failed = large.data();
    }
  }
  uint8_t& at(size_t pos, int index, Rafsi prev, bool firstCvv) {
    size_t i =
        ((pos * 3 + static_cast<size_t>(std::min(index, 2))) * 5 + static_cast<size_t>(prev)) * 2 +
        (firstCvv ? 1 : 0);
    return failed[i];
  }
};

bool restOfLujvo(std::string_view w, size_t pos, int index, Rafsi prev, bool firstCvv,
                 LujvoMemo& memo);

bool restOfLujvoImpl(std::string_view w, size_t pos, int index, Rafsi prev, bool firstCvv,
                     LujvoMemo& memo) {
  if (pos == w.size()) {
    return index >= 2 && !endsInConsonant(prev);
  }
  size_t start = pos;
  bool hyphenY = false;
  bool hyphenRn = false;
  if (index > 0) {
    if (w[pos] == 'y') {
      if (!endsInConsonant(prev)) return false;
      hyphenY = true;
      ++start;
      if (start >= w.size() || !isConsonant(w[start])) return false;
    } else if (prev == Rafsi::Four) {
      return false;
    } else if (firstCvv && (w[pos] == 'r' || w[pos] == 'n')) {
      // r hyphen, or n before r; try both readings below
      hyphenRn = (w[pos] == 'r' && pos + 1 < w.size() && w[pos + 1] != 'r') ||
                 (w[pos] == 'n' && pos + 1 < w.size() && w[pos + 1] == 'r');
    }
  }
  auto tryAt = [&](size_t s, bool usedRn) -> bool {
    static constexpr Rafsi kShapes[] = {Rafsi::CVC, Rafsi::CCV, Rafsi::CVV, Rafsi::Four,
                                        Rafsi::Five};
    for (Rafsi shape : kShapes) {
      size_t len = matchRafsi(w, s, shape);
      if (len == 0) continue;
      size_t end = s + len;
      bool last = end == w.size();
      if ((shape == Rafsi::CVC || shape == Rafsi::Four) && last) continue;
      if (shape == Rafsi::Five && !last) continue;
      if (shape == Rafsi::Four && (end >= w.size() || w[end] != 'y')) continue;
      if (index > 0 && !hyphenY && !usedRn) {
        if (prev == Rafsi::CVC) {
          if (!isPermissiblePair(w[s - 1], w[s])) continue;
          if (s + 1 < w.size() && isConsonant(w[s + 1]) &&
              !isPermissibleTriple(w[s - 1], w[s], w[s + 1]))
            continue;
        }
        if (index == 1 && firstCvv) {
          // Without a hyphen a first CVV rafsi may only be followed by a last CCV rafsi.
          if (!(shape == Rafsi::CCV && last)) continue;
        }
      }
      if (usedRn) {
        // The hyphen is needed: three or more rafsi, or a second one that is not CCV.
        if (shape == Rafsi::CCV && last) continue;
      }
      if (index == 0 && pos != 0) continue;
      if (restOfLujvo(w, end, index + 1, shape, (index == 0 || hyphenY) && shape == Rafsi::CVV,
                      memo))
        return true;
    }
    return false;
  };
  if (hyphenRn && tryAt(start + 1, true)) return true;
  return tryAt(start, false);
}

bool restOfLujvo(std::string_view w, size_t pos, int index, Rafsi prev, bool firstCvv,
                 LujvoMemo& memo) {
  uint8_t& failed = memo.at(pos, index, prev, firstCvv);
  if (failed) return false;
  bool ok = restOfLujvoImpl(w, pos, index, prev, firstCvv, memo);
  if (!ok) failed = 1;
  return ok;
}

}  // namespace

bool isVowel(char c) { return hasBits(c, kVowel); }

bool isConsonant(char c) { return hasBits(c, kConsonant); }

bool isLetter(char c) { return isVowel(c) || isConsonant(c) || c == 'y' || c == '\''; }

bool isPermissiblePair(char x, char y) {
  if (!isConsonant(x) || !isConsonant(y) || x == y) return false;
  if ((isVoiced(x) && isUnvoiced(y)) || (isUnvoiced(x) && isVoiced(y))) return false;
  if (isSibilant(x) && isSibilant(y)) return false;
  static constexpr const char* kForbidden[] = {"cx", "kx", "xc", "xk", "mz"};
  for (const char* f : kForbidden) {
    if (x == f[0] && y == f[1]) return false;
  }
  return true;
}

bool isInitialPair(char x, char y) {
  static constexpr std::string_view kInitial =
      "bl br cf ck cl cm cn cp cr ct dj dr dz fl fr gl gr jb jd jg jm jv kl kr ml mr pl pr sf sk "
      "sl sm sn sp sr st tc tr ts vl vr xl xr zb zd zg zm zv";
  for (size_t i = 0; i + 1 < kInitial.size(); i += 3) {
    if (kInitial[i] == x && kInitial[i + 1] == y) return true;
  }
  return false;
}

bool isGismu(std::string_view w) {
  if (w.size() != 5) return false;
  auto C = [&](int i) { return isConsonant(w[i]); };
  auto V = [&](int i) { return isVowel(w[i]); };
  if (C(0) && V(1) && C(2) && C(3) && V(4)) return isPermissiblePair(w[2], w[3]);
  if (C(0) && C(1) && V(2) && C(3) && V(4)) return isInitialPair(w[0], w[1]);
  return false;
}

bool isLujvo(std::string_view w) {
  if (w.size() < 5 || w.size() > kMaxBrivlaLength || !isVowel(w.back()) || !hasPairInFirstFive(w))
    return false;
  LujvoMemo memo(w.size());
  return restOfLujvo(w, 0, 0, Rafsi::CCV, false, memo);
}

bool isFuhivla(std::string_view w, std::string_view breaks) {
  if (w.empty() || w.size() > kMaxBrivlaLength || !isVowel(w.back())) return false;
  if (isGismu(w) || isLujvo(w)) return false;
  for (size_t i = 0; i < w.size(); ++i) {
    char c = w[i];
    if (c == 'y' || !isLetter(c)) return false;
    if (c == '\'' && (i == 0 || i + 1 >= w.size() || !isVowel(w[i - 1]) || !isVowel(w[i + 1])))
      return false;
  }
  if (!hasPairInFirstFive(w)) return false;
  size_t k = 0;
  while (k < w.size() && isConsonant(w[k])) ++k;
  for (size_t i = 0; i + 1 < k; ++i) {
    if (!isInitialPair(w[i], w[i + 1])) return false;
  }
  int syllables = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i + 1 < w.size() && isConsonant(w[i]) && isConsonant(w[i + 1]) &&
        !isPermissiblePair(w[i], w[i + 1]))
      return false;
    if (!isVowel(w[i])) continue;
    bool broken = !breaks.empty() && breaks[i] != 0;
    if (i > 0 && isVowel(w[i - 1]) && !broken) {
      // The second vowel of a pair: it must form a diphthong with the first, unless the first
      // already closed a diphthong (vowels group into syllables from the left).
      bool firstOpensSyllable =
          !(i > 1 && isVowel(w[i - 2]) && !(!breaks.empty() && breaks[i - 1] != 0));
      if (firstOpensSyllable) {
        std::string_view pair = w.substr(i - 1, 2);
        static constexpr std::string_view kDiphthongs[] = {
            "ai", "ei", "oi", "au", "ia", "ie", "ii", "io", "iu", "ua", "ue", "ui", "uo", "uu"};
        bool ok = false;
        for (std::string_view d : kDiphthongs) ok = ok || d == pair;
        if (!ok) return false;
        continue;  // same syllable
      }
    }
    ++syllables;
  }
  if (syllables < 2) return false;
  if (isConsonant(w[0])) {
    char buf[kMaxBrivlaLength + 2];
    buf[0] = 'p';
    buf[1] = 'a';
    std::memcpy(buf + 2, w.data(), w.size());
    // The length test of isLujvo does not apply to this made-up word.
    LujvoMemo memo(w.size() + 2);
    std::string_view pa(buf, w.size() + 2);
    if (hasPairInFirstFive(pa) && restOfLujvo(pa, 0, 0, Rafsi::CCV, false, memo)) return false;
  }
  return true;
}

BrivlaKind brivlaKind(std::string_view w, std::string_view breaks) {
  if (isGismu(w)) return BrivlaKind::Gismu;
  if (isLujvo(w)) return BrivlaKind::Lujvo;
  if (isFuhivla(w, breaks)) return BrivlaKind::Fuhivla;
  return BrivlaKind::None;
}

bool hasPredicateOutline(std::string_view w) {
  if (w.empty() || !isVowel(w.back())) return false;
  bool pair = false;
  char prev = 0;
  for (char c : w) {
    if (!isLetter(c)) return false;
    if (c == 'y' || c == '\'') continue;
    pair = pair || (prev != 0 && isConsonant(prev) && isConsonant(c));
    prev = c;
  }
  return pair;
}

ShapeFault explainBadShape(std::string_view w, std::string_view breaks) {
  auto vowelOrY = [](char c) { return isVowel(c) || c == 'y'; };
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i] == '\'' && (i == 0 || i + 1 >= w.size() || !vowelOrY(w[i - 1]) || !vowelOrY(w[i + 1])))
      return {MessageCode::ShapeApostrophe};
  }
  size_t firstPair = std::string_view::npos;
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (!isConsonant(w[i]) || !isConsonant(w[i + 1])) continue;
    if (!isPermissiblePair(w[i], w[i + 1])) return {MessageCode::ShapePair, i, 2};
    if (firstPair == std::string_view::npos) firstPair = i;
  }
  // Without a consonant pair the word would be structure words, which every vowel-final run of
  // letters without a pair is unless it begins or runs with consonants alone.
  if (firstPair == std::string_view::npos) return {MessageCode::NotAWord};
  size_t lead = 0;
  while (lead < w.size() && isConsonant(w[lead])) ++lead;
  for (size_t i = 0; i + 1 < lead; ++i) {
    if (!isInitialPair(w[i], w[i + 1])) return {MessageCode::ShapeInitial, 0, i + 2};
  }
  // The predicate word begins at the consonants of its first pair, or one syllable before them.
  size_t start = firstPair;
  while (start > 0 && isConsonant(w[start - 1])) --start;
  if (start > 0 && isVowel(w[start - 1])) {
    size_t v = start - 1;
    while (v > 0 && (isVowel(w[v - 1]) || w[v - 1] == '\'')) --v;
    if (v > 0 && isConsonant(w[v - 1])) start = v - 1;
  }
  int syllables = 0;
  for (size_t i = start; i < w.size(); ++i) {
    if (!isVowel(w[i])) continue;
    bool broken = !breaks.empty() && breaks[i] != 0;
    if (i > start && isVowel(w[i - 1]) && !broken) {
      bool firstOpensSyllable =
          !(i > start + 1 && isVowel(w[i - 2]) && !(!breaks.empty() && breaks[i - 1] != 0));
      if (firstOpensSyllable) {
        static constexpr std::string_view kDiphthongs[] = {
            "ai", "ei", "oi", "au", "ia", "ie", "ii", "io", "iu", "ua", "ue", "ui", "uo", "uu"};
        std::string_view pair = w.substr(i - 1, 2);
        bool ok = false;
        for (std::string_view d : kDiphthongs) ok = ok || d == pair;
        if (!ok) return {MessageCode::ShapeVowels, i - 1, 2};
        continue;
      }
    }
    ++syllables;
  }
  if (syllables < 2) return {MessageCode::ShapeSyllables};
  return {MessageCode::NotAWord};
}

bool isGoodName(std::string_view w, MessageCode* why) {
  if (w.empty() || !isConsonant(w.back())) {
    *why = MessageCode::NameEnd;
    return false;
  }
  for (size_t i = 0; i < w.size(); ++i) {
    char c = w[i];
    if (!isLetter(c)) {
      *why = MessageCode::NameLetter;
      return false;
    }
    if (c == '\'') {
      bool before = i > 0 && (isVowel(w[i - 1]) || w[i - 1] == 'y');
      bool after = i + 1 < w.size() && (isVowel(w[i + 1]) || w[i + 1] == 'y');
      if (!before || !after) {
        *why = MessageCode::NameApostrophe;
        return false;
      }
    }
    if (i + 1 < w.size() && isConsonant(c) && isConsonant(w[i + 1]) &&
        !isPermissiblePair(c, w[i + 1])) {
      *why = MessageCode::NamePair;
      return false;
    }
  }
  return true;
}

}  // namespace vin::parser
