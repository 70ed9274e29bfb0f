// The place-rendering rule. A place structure is read as a run of words and place marks, cut
// into clauses at ";" and ","; asides in brackets or parentheses are dropped first, since they
// name types ("(ka)", "[fruit/plant]") rather than roles.
#include "tools/datagen/place_keyword.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "tools/datagen/gloss.h"
#include "tools/datagen/inflection.h"

namespace vin::datagen {
namespace {

struct Item {
  enum Kind { kWord, kMark, kBreak } kind;
  int place = 0;              // kMark
  std::string word;           // kWord: first alternative, lower case, outer punctuation removed
  bool alternatives = false;  // kWord: the text offered others after a "/"
};

// Asides leave a mark where they stood: a blank between words, nothing between alternatives
// ("observes/[notices]/watches" stays one word of alternatives).
std::string withoutAsides(std::string_view text) {
  constexpr char kGap = '\x01';
  std::string kept;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
      kept += kGap;
    } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if (depth == 0) {
      kept += c;
    }
  }
  std::string joined;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] != kGap) {
      joined += kept[i];
    } else if (!(joined.size() && joined.back() == '/') &&
               !(i + 1 < kept.size() && kept[i + 1] == '/')) {
      joined += ' ';
    }
  }
  return joined;
}

bool isWordPunctuation(char c) {
  return c == ',' || c == '.' || c == ';' || c == ':' || c == '!' || c == '?' || c == '"' ||
         c == '\'' || c == '`';
}

// A place mark is x1 to x5 not glued to a letter or digit on either side.
int markAt(std::string_view token) {
  if (token.size() < 2 || (token[0] != 'x' && token[0] != 'X')) return 0;
  if (token[1] < '1' || token[1] > '0' + kMaxPlaces) return 0;
  if (token.size() > 2 && std::isalnum(static_cast<unsigned char>(token[2]))) return 0;
  return token[1] - '0';
}

std::vector<Item> scan(std::string_view structure) {
  std::vector<Item> items;
  std::string text = withoutAsides(structure);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(" \t", start);
    if (end == std::string::npos) end = text.size();
    std::string_view token = std::string_view(text).substr(start, end - start);
    start = end + 1;
    bool breaks = token.find_first_of(";,") != std::string_view::npos;
    while (!token.empty() && (isWordPunctuation(token.front()) || token.front() == '/')) {
      token.remove_prefix(1);
    }
    if (int place = markAt(token)) {
      items.push_back({Item::kMark, place, "", false});
    } else {
      std::string_view word = token.substr(0, token.find('/'));
      if (word.size() > 2 && word.substr(word.size() - 2) == "'s") word.remove_suffix(2);
      while (!word.empty() && isWordPunctuation(word.back())) word.remove_suffix(1);
      if (!word.empty()) {
        std::string lower;
        for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool alternatives = token.find('/') != std::string_view::npos;
        items.push_back({Item::kWord, 0, lower, alternatives});
      }
    }
    if (breaks) items.push_back({Item::kBreak, 0, "", false});
  }
  return items;
}

bool isAdverb(std::string_view word) {
  return word.size() > 4 && word.substr(word.size() - 2) == "ly" && word != "only";
}

bool endsWith(std::string_view word, std::string_view tail) {
  return word.size() >= tail.size() && word.substr(word.size() - tail.size()) == tail;
}

bool isBeForm(std::string_view word) {
  return word == "is" || word == "are" || word == "isn't" || word == "am";
}

std::string fitted(std::string_view rendering) {
  return shortenGloss(rendering, kPlaceKeywordCapacity);
}

std::string fallback(int place, std::string_view keyword) {
  std::string mark = "x";
  mark += static_cast<char>('0' + place);
  std::string text = mark;
  text += " of ";
  text += keyword;
  std::string kept = fitted(text);
  // The sorted tables end a value at its ";".
  std::replace(kept.begin(), kept.end(), ';', ',');
  return kept.empty() ? mark : kept;
}

// Nouns that only measure out their substance: "a quantity of rock" is rock.
bool isMeasureNoun(std::string_view word) {
  return word == "quantity" || word == "expanse" || word == "made" || word == "mass";
}

// The doer of the first place: the verb's doer, the noun after "is a", or the adjective.
std::string firstPlace(const std::vector<const Item*>& words, std::string_view keyword) {
  if (words.empty()) return std::string(keyword);
  const std::string& first = words[0]->word;
  if (isBeForm(first)) {
    if (words.size() < 2) return std::string(keyword);
    const std::string& next = words[1]->word;
    if (isArticle(next)) {
      std::string noun;
      for (size_t i = 2; i < words.size() && i < 5; ++i) {
        const std::string& w = words[i]->word;
        if (isFunctionWord(w) || endsWith(w, "ing") || endsWith(w, "ed")) break;
        noun += (noun.empty() ? "" : " ") + w;
        // Alternatives end the noun: "a doorway/gateway/access way" is a doorway.
        if (words[i]->alternatives) break;
      }
      if (noun.empty() || isMeasureNoun(noun)) return std::string(keyword);
      return noun;
    }
    if (isMeasureNoun(next)) return std::string(keyword);
    if (isPreposition(next)) return std::string("one ") + next;
    if (isFunctionWord(next)) return std::string(keyword);
    return next + " one";
  }
  std::string verb = plainVerb(first);
  if (!verb.empty()) return doerNoun(verb);
  return std::string(keyword);
}

// Words that only introduce a list: "believers including x2" names the believers.
bool introducesList(std::string_view word) { return word == "including" || word == "containing"; }

// "x1 is x2 hours in duration": the place counts the unit after it; a "local unit" is the
// keyword's.
std::string unitCount(std::string_view unit, std::string_view keyword) {
  if (unit == "local" || unit == "short" || unit == "long") unit = keyword;
  std::string text = "number of ";
  text += unit;
  if (!endsWith(unit, "s")) text += 's';
  return text;
}

// A later place, from the words of its clause in front of its mark and the word after it.
std::string laterPlace(std::vector<std::string> words, std::string_view next, bool afterFirst,
                       int place, std::string_view keyword) {
  if (words.size() > 1 && introducesList(words.back())) words.pop_back();
  if (!words.empty() && words.back() == "that") return "proposition";
  if (!words.empty() && isBeForm(words.back()) && !next.empty() && !isFunctionWord(next)) {
    return unitCount(next, keyword);
  }
  if (words.empty()) return fallback(place, keyword);
  // The first word of the clause that follows x1 is its verb, unless it is a form of "is".
  bool verbFirst = afterFirst && !plainVerb(words[0]).empty();
  size_t last = words.size() - 1;
  const std::string& tail = words[last];
  if (!isFunctionWord(tail)) {
    if (verbFirst && last == 0) return pastParticiple(plainVerb(tail));
    return tail;
  }
  if (!isPreposition(tail)) return fallback(place, keyword);
  if (last >= 1) {
    const std::string& before = words[last - 1];
    if (verbFirst && last == 1) return pastParticiple(plainVerb(before)) + " " + tail;
    if (!isFunctionWord(before)) return before + " " + tail;
  }
  if (keyword != tail) return std::string(keyword) + " " + tail;
  return tail + " what";
}

}  // namespace

int placeCount(std::string_view structure) {
  int count = 0;
  for (size_t i = 0; i + 1 < structure.size(); ++i) {
    if (i > 0 && std::isalnum(static_cast<unsigned char>(structure[i - 1]))) continue;
    int place = markAt(structure.substr(i));
    if (place > count) count = place;
  }
  return count;
}

std::string placeKeyword(std::string_view structure, int place, std::string_view keyword) {
  std::vector<Item> items = scan(structure);
  size_t at = 0;
  while (at < items.size() && !(items[at].kind == Item::kMark && items[at].place == place)) ++at;
  if (at == items.size()) return fallback(place, keyword);

  std::string rendering;
  if (place == 1) {
    std::vector<const Item*> words;
    for (size_t i = at + 1; i < items.size() && items[i].kind == Item::kWord; ++i) {
      if (!isAdverb(items[i].word)) words.push_back(&items[i]);
    }
    rendering = firstPlace(words, keyword);
  } else {
    std::vector<std::string> words;
    size_t from = at;
    while (from > 0 && items[from - 1].kind == Item::kWord) --from;
    bool afterFirst = from > 0 && items[from - 1].kind == Item::kMark && items[from - 1].place == 1;
    for (size_t i = from; i < at; ++i) {
      if (!isAdverb(items[i].word)) words.push_back(items[i].word);
    }
    std::string_view next;
    if (at + 1 < items.size() && items[at + 1].kind == Item::kWord) next = items[at + 1].word;
    rendering = laterPlace(words, next, afterFirst, place, keyword);
  }
  // The sorted tables end a value at its ";".
  std::replace(rendering.begin(), rendering.end(), ';', ',');
  std::string kept = fitted(rendering);
  if (kept.empty()) kept = fallback(place, keyword);
  return kept;
}

}  // namespace vin::datagen
