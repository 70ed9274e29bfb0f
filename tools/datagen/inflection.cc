// English word forms for place renderings. The irregular verbs are those the root words' place
// structures use; a verb missing here gets the regular form.
#include "tools/datagen/inflection.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vin::datagen {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Searched before any ending rule. An empty second text marks a word that must not be taken for a
// verb: without their entries "was" would become "wa" and "always" would become "alway".
constexpr Pair kIrregularThirdPerson[] = {
    {"has", "have"}, {"does", "do"}, {"goes", "go"}, {"is", ""}, {"was", ""},
    {"this", ""}, {"thus", ""}, {"always", ""},
};

// Searched by the plain verb before the regular rule applies. Pairs with equal halves are needed
// too, since without its entry "cut" would become "cutted".
constexpr Pair kIrregularParticiples[] = {
    {"be", "been"},         {"become", "become"},   {"begin", "begun"},     {"bend", "bent"},
    {"bind", "bound"},      {"bite", "bitten"},     {"blow", "blown"},      {"break", "broken"},
    {"bring", "brought"},   {"build", "built"},     {"buy", "bought"},      {"catch", "caught"},
    {"choose", "chosen"},   {"come", "come"},       {"cut", "cut"},         {"dig", "dug"},
    {"do", "done"},         {"draw", "drawn"},      {"drink", "drunk"},     {"drive", "driven"},
    {"eat", "eaten"},       {"fall", "fallen"},     {"feed", "fed"},        {"feel", "felt"},
    {"fight", "fought"},    {"find", "found"},      {"fly", "flown"},       {"forget", "forgotten"},
    {"freeze", "frozen"},   {"get", "got"},         {"give", "given"},      {"go", "gone"},
    {"grow", "grown"},      {"hang", "hung"},       {"have", "had"},        {"hear", "heard"},
    {"hide", "hidden"},     {"hit", "hit"},         {"hold", "held"},       {"keep", "kept"},
    {"know", "known"},      {"lay", "laid"},        {"lead", "led"},        {"leave", "left"},
    {"lend", "lent"},       {"lose", "lost"},       {"make", "made"},       {"mean", "meant"},
    {"meet", "met"},        {"pay", "paid"},        {"put", "put"},         {"read", "read"},
    {"ride", "ridden"},     {"run", "run"},     {"say", "said"},        {"see", "seen"},        {"seek", "sought"},
    {"sell", "sold"},       {"send", "sent"},       {"shake", "shaken"},    {"shoot", "shot"},
    {"sing", "sung"},       {"sit", "sat"},         {"speak", "spoken"},    {"spend", "spent"},
    {"stand", "stood"},     {"steal", "stolen"},    {"strike", "struck"},   {"take", "taken"},
    {"teach", "taught"},    {"tell", "told"},       {"think", "thought"},   {"throw", "thrown"},
    {"understand", "understood"}, {"wear", "worn"}, {"win", "won"},         {"write", "written"},
};

constexpr std::string_view kPrepositions[] = {
    "about", "above",  "across", "after",   "against", "along",   "among",  "around",
    "as",    "at",     "before", "behind",  "below",   "beneath", "beside", "between",
    "beyond", "by",    "down",   "during",  "for",     "from",    "in",     "inside",
    "into",  "like",   "near",   "of",      "off",     "on",      "onto",   "out",
    "outside", "over", "past",   "per",     "than",    "through", "to",     "toward",
    "towards", "under", "upon",  "via",     "with",    "within",
};

// Prepositions need no entry here, because isFunctionWord also asks isPreposition.
constexpr std::string_view kOtherFunctionWords[] = {
    "a",   "an",   "the",  "and",  "or",    "but",  "is",    "are",  "be",    "being",
    "that", "which", "who", "whom", "whose", "its",  "isn't", "not",  "if",    "some",
};

// Knows lower case only, and y is not a vowel here, so the spelling rules below test for it by
// itself.
bool isVowelLetter(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The size test must come first: for a word shorter than the tail the subtraction would wrap
// around and substr would throw.
bool endsWith(std::string_view word, std::string_view tail) {
  return word.size() >= tail.size() && word.substr(word.size() - tail.size()) == tail;
}

// A one-vowel word ending in a single consonant doubles it before "-er" and "-ed":
// run -> runner, stop -> stopped; eat, look, open and fix do not.
bool doublesLastLetter(std::string_view verb) {
  // The tests below read the third letter from the end, so shorter verbs must leave here.
  if (verb.size() < 3) return false;
  char last = verb.back();
  if (isVowelLetter(last) || last == 'w' || last == 'x' || last == 'y') return false;
  // Wants a consonant, a vowel and a consonant at the end: "run" passes, while "look" and "eat"
  // fail because two vowels stand together.
  if (!isVowelLetter(verb[verb.size() - 2]) || isVowelLetter(verb[verb.size() - 3])) return false;
  // The count covers the whole verb, so "open", which ends in the right pattern but has two
  // vowels, keeps its single n.
  return std::count_if(verb.begin(), verb.end(), isVowelLetter) == 1;
}

// Adds a suffix beginning with "e" ("-er", "-ed") with the spelling changes English makes.
std::string withSuffix(std::string_view verb, std::string_view suffix) {
  std::string word(verb);
  // plainVerb gives an empty text for a word it rejects; such a text stays empty here instead of
  // becoming a bare suffix, and back() is never called on it.
  if (word.empty()) return word;
  // The verb's own e serves for the suffix's, so "use" gives "user" and "used".
  if (word.back() == 'e') return word + std::string(suffix.substr(1));
  // The y changes only after a consonant: "carry" gives "carrier", but "play" gives "player".
  if (word.size() >= 2 && word.back() == 'y' && !isVowelLetter(word[word.size() - 2])) {
    word.back() = 'i';
    return word + std::string(suffix);
  }
  if (doublesLastLetter(word)) word += word.back();
  return word + std::string(suffix);
}

}  // namespace

// Goes from the special to the general: listed forms, then words that cannot qualify, then the
// longer endings, and last the plain s. Only the spelling is judged, so a plural noun such as
// "routes" gives "route" too, and a result does not prove that the word was used as a verb.
std::string plainVerb(std::string_view word) {
  for (const auto& [form, verb] : kIrregularThirdPerson) {
    if (form == word) return std::string(verb);
  }
  // The function word test stops words such as "its" and "towards", which would otherwise lose
  // their s and pass as verbs.
  if (word.size() < 3 || word.back() != 's' || isFunctionWord(word)) return "";
  if (endsWith(word, "ss") || endsWith(word, "us") || endsWith(word, "is")) return "";
  // The length limit leaves "ties" to the last rule, which gives "tie"; "tries" is long enough and
  // gives "try".
  if (endsWith(word, "ies") && word.size() > 4) {
    return std::string(word.substr(0, word.size() - 3)) + "y";
  }
  // After these endings the whole "es" goes, so "watches" gives "watch". "uses" matches none of
  // them and loses only its s, which keeps the e of "use".
  for (std::string_view tail : {"sses", "shes", "ches", "xes", "zzes", "oes"}) {
    if (endsWith(word, tail)) return std::string(word.substr(0, word.size() - 2));
  }
  return std::string(word.substr(0, word.size() - 1));
}

// The length limit keeps "hate" with "hater", while "create", at six letters, takes the other
// ending.
std::string doerNoun(std::string_view verb) {
  // translate -> translator, create -> creator
  if (verb.size() > 5 && endsWith(verb, "ate")) return std::string(verb.substr(0, verb.size() - 1)) + "or";
  return withSuffix(verb, "er");
}

std::string pastParticiple(std::string_view verb) {
  for (const auto& [plain, participle] : kIrregularParticiples) {
    if (plain == verb) return std::string(participle);
  }
  return withSuffix(verb, "ed");
}

// The comparison is exact and the list is in lower case, so a capitalized word is not found.
bool isPreposition(std::string_view word) {
  return std::find(std::begin(kPrepositions), std::end(kPrepositions), word) != std::end(kPrepositions);
}

bool isArticle(std::string_view word) { return word == "a" || word == "an" || word == "the"; }

// The articles are in the second list as well, so whatever isArticle accepts is also a function
// word.
bool isFunctionWord(std::string_view word) {
  return isPreposition(word) || std::find(std::begin(kOtherFunctionWords),
                                          std::end(kOtherFunctionWords),
                                          word) != std::end(kOtherFunctionWords);
}

}  // namespace vin::datagen
