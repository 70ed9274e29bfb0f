// Full-size fixture dictionaries for benchmarks and end-to-end runs: every table filled to its
// capacity with words of the right shapes, a few real words among them so that ordinary
// sentences find translations, compounds split and converters chain.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "lexdata/dictionary_compiler.h"
#include "lexdata/dictionary_format.h"

namespace vin {
namespace {

// Builds six source lists in memory, then writes each one out and compiles it into the same
// directory. Word shapes are generated in full, shuffled in a fixed order and drawn until the
// cmavo and gismu tables are full, after a few fixed words that go first. The words chosen for
// those two tables supply the parts and roots of the later lists, so they must be built before the
// rest. A shared set keeps words from repeating across the cmavo, gismu and compound lists. The
// first failure to write or compile ends the run.
constexpr std::string_view kConsonants = "bcdfgjklmnprstvxz";
constexpr std::string_view kVowels = "aeiou";
constexpr std::string_view kDiphthongs[] = {"ai", "ei", "oi", "au"};
// gismuShapes uses each pair both inside a word, as in "babla", and at its start, as in "blaba".
constexpr std::string_view kInitials[] = {
    "bl", "br", "cf", "ck", "cl", "cm", "cn", "cp", "cr", "ct", "dj", "dr", "dz", "fl", "fr", "gl",
    "gr", "jb", "jd", "jg", "jm", "jv", "kl", "kr", "ml", "mr", "pl", "pr", "sf", "sk", "sl", "sm",
    "sn", "sp", "sr", "st", "tc", "tr", "ts", "vl", "vr", "xl", "xr", "zb", "zd", "zg", "zm", "zv"};

struct Cmavo {
  std::string word, label, translation, code;
};

// These take the first entries of the table. The words "se", "te", "ve" and "xe" must stay here,
// since the converted predicates are built on them.
const Cmavo kRealCmavo[] = {
    {"no", "PA", "0", ""},
    {"pa", "PA", "1", ""},
    {"re", "PA", "2", ""},
    {"ci", "PA", "3", ""},
    {"vo", "PA", "4", ""},
    {"mu", "PA", "5", ""},
    {"xa", "PA", "6", ""},
    {"ze", "PA", "7", ""},
    {"bi", "PA", "8", ""},
    {"so", "PA", "9", ""},
    {"se", "SE", "2nd-conv", "m"},
    {"te", "SE", "3rd-conv", "m"},
    {"ve", "SE", "4th-conv", "m"},
    {"xe", "SE", "5th-conv", "m"},
    {"lo", "LE", "the", ""},
    {"le", "LE", "the-described", ""},
    {"ku", "KU", "end-sumti", ""},
    {"cu", "CU", "selbri-sep", ""},
    {"i", "I", "sentence-link", ""},
    {"mi", "KOhA", "me", ""},
    {"do", "KOhA", "you", ""},
    {"ko'a", "KOhA", "it-1", ""},
    {"la", "LA", "that-named", ""},
    {"na", "NA", "not", ""},
    {"pu", "PU", "past", ""},
    {"ca", "PU", "present", ""},
    {"ba", "PU", "future", ""},
    {"nu", "NU", "event-of", ""},
    {"ni'o", "NIhO", "paragraph", ""},
    {"vau", "VAU", "end-bridi", ""},
};

struct Gismu {
  std::string word, translation;
};

// writeFixture finds these translations by position, so the words must stay at the front of
// gismuWords in this order.
const Gismu kRealGismu[] = {
    {"klama", "come"},      {"mlatu", "cat"},   {"gerku", "dog"},    {"prami", "love"},
    {"tavla", "talk"},      {"bacru", "utter"}, {"tadji", "method"}, {"mabru", "mammal"},
    {"jmaji", "gather"},    {"mutce", "much"},  {"blanu", "blue"},   {"citka", "eat"},
    {"djuno", "know"},      {"sutra", "fast"},  {"zdani", "house"},  {"gleki", "happy"},
    {"bridi", "predicate"}, {"valsi", "word"},  {"gasnu", "do"},     {"tarci", "star"},
};

struct Form {
  std::string form, root;
};

// Added before any generated form, so these roots win where a generated form is the same. A root
// may be a structure word, as "nu" is for "nun", and may occur twice.
const Form kRealForms[] = {
    {"bri", "bridi"}, {"vla", "valsi"}, {"ba'u", "bacru"}, {"kla", "klama"}, {"ger", "gerku"},
    {"mla", "mlatu"}, {"tad", "tadji"}, {"mab", "mabru"},  {"jma", "jmaji"}, {"nun", "nu"},
    {"gau", "gasnu"}, {"tai", "tarci"}, {"tav", "tavla"},  {"pam", "prami"}, {"cit", "citka"},
    {"dju", "djuno"}, {"sut", "sutra"}, {"zda", "zdani"},  {"gek", "gleki"}, {"tos", "tarci"},
};

// Deterministic order over a range, so the fixtures are the same on every run.
std::vector<size_t> shuffled(size_t n) {
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  // A fixed start value and unsigned arithmetic that wraps at 32 bits give the same sequence on
  // every platform.
  uint32_t state = 12345;
  for (size_t i = n; i > 1; --i) {
    state = state * 1103515245u + 12345u;
    // Swaps the last open position with one at or before it. The low 8 bits are dropped because in
    // a generator of this kind they repeat after few steps.
    std::swap(order[i - 1], order[(state >> 8) % i]);
  }
  return order;
}

// Yields 85 + 68 + 425 + 25 + 340 = 943 different words, well above the 650 the table takes.
std::vector<std::string> cmavoShapes() {
  std::vector<std::string> words;
  for (char c : kConsonants) {
    for (char v : kVowels) words.push_back(std::string{c, v});
  }
  for (char c : kConsonants) {
    for (std::string_view d : kDiphthongs) {
      std::string word(1, c);
      word += d;
      words.push_back(word);
    }
  }
  for (char c : kConsonants) {
    for (char v : kVowels) {
      for (char w : kVowels) words.push_back(std::string{c, v, '\'', w});
    }
  }
  for (char v : kVowels) {
    for (char w : kVowels) words.push_back(std::string{v, '\'', w});
  }
  for (char c : kConsonants) {
    for (std::string_view d : kDiphthongs) {
      // Words such as "bai'a" have five characters, one more than a cmavo headword holds, so the
      // fixture also covers headwords that are cut.
      for (char v : kVowels) {
        std::string word(1, c);
        word += d;
        word += '\'';
        word += v;
        words.push_back(word);
      }
    }
  }
  return words;
}

// Yields 20400 words of the first pattern and 4080 of the second, all five letters long.
// writeFixture draws fewer than 2000 of them.
std::vector<std::string> gismuShapes() {
  std::vector<std::string> words;
  for (char c : kConsonants) {
    for (char v : kVowels) {
      for (std::string_view pair : kInitials) {
        for (char w : kVowels) {
          std::string word{c, v};
          word += pair;
          word += w;
          words.push_back(word);
        }
      }
    }
  }
  for (std::string_view pair : kInitials) {
    for (char v : kVowels) {
      for (char c : kConsonants) {
        words.push_back(std::string(pair) + std::string{v, c, 'a'});
      }
    }
  }
  return words;
}

bool writeText(const std::string& path, const std::string& text, std::string& message) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  bool ok = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // The close is checked because buffered text may fail to reach the disk only then. It also runs
  // after a failed write, so the stream does not stay open.
  if (out != nullptr && std::fclose(out) != 0) ok = false;
  if (!ok) message = "cannot write " + path;
  return ok;
}

}  // namespace

bool writeFixture(const std::string& outDir, std::string& message) {
  // An empty outDir stays empty, which means the current directory; adding a slash would turn it
  // into the root.
  std::string prefix = outDir.empty() || outDir.back() == '/' ? outDir : outDir + "/";
  const char* labels[] = {"UI", "BAI", "CAI", "COI", "KOhA", "FAhA", "ZAhO", "ROI"};

  std::set<std::string> used;
  std::string cmavo = "# fixture structure words: word, label, translation, code\n";
  std::vector<std::string> cmavoWords;
  for (const Cmavo& c : kRealCmavo) {
    used.insert(c.word);
    cmavoWords.push_back(c.word);
    cmavo += c.word + "\t" + c.label + "\t" + c.translation + "\t" + c.code + "\n";
  }
  std::vector<std::string> shapes = cmavoShapes();
  for (size_t i : shuffled(shapes.size())) {
    if (cmavoWords.size() == static_cast<size_t>(kCmavoDataCapacity)) break;
    const std::string& word = shapes[i];
    // Skips the shapes already present among the fixed words.
    if (!used.insert(word).second) continue;
    cmavoWords.push_back(word);
    // The word is already counted here, so the first one drawn, number 31, takes label 31 % 8 = 7,
    // "ROI". The 8 must match the length of labels.
    cmavo += word + "\t" + labels[cmavoWords.size() % 8] + "\tsw-" + word + "\t\n";
  }

  std::string gismu = "# fixture root predicates: word, translation, places, code, further keys\n";
  std::vector<std::string> gismuWords;
  for (const Gismu& g : kRealGismu) {
    used.insert(g.word);
    gismuWords.push_back(g.word);
  }
  std::vector<std::string> predicates = gismuShapes();
  std::vector<size_t> order = shuffled(predicates.size());
  size_t next = 0;
  // Returns the next shape not yet used and marks it as used. It has no end check and relies on
  // there being far more shapes than calls.
  auto freshPredicate = [&]() {
    while (!used.insert(predicates[order[next]]).second) ++next;
    return predicates[order[next++]];
  };
  while (gismuWords.size() < static_cast<size_t>(kGismuDataCapacity)) {
    gismuWords.push_back(freshPredicate());
  }
  // 2000 - 1397 = 603 words get one further key each, which fills the index exactly while the data
  // table is full too.
  size_t extraKeys = static_cast<size_t>(kGismuIndexCapacity - kGismuDataCapacity);
  for (size_t i = 0; i < gismuWords.size(); ++i) {
    std::string translation =
        i < std::size(kRealGismu) ? kRealGismu[i].translation : "pred-" + std::to_string(i + 1);
    gismu += gismuWords[i] + "\t" + translation + "\t1 2 3 4 5\t";
    if (i < extraKeys) gismu += "\t" + freshPredicate();
    gismu += "\n";
  }

  std::string mahogri = "# fixture structure-word compounds: key, translation, code\n";
  size_t compounds = 0;
  for (size_t a = 0; a < cmavoWords.size() && compounds < kMahogriDataCapacity; ++a) {
    for (size_t b = 0; b < 30 && compounds < kMahogriDataCapacity; ++b) {
      const std::string& first = cmavoWords[a];
      // Steps of 13 through 650 words repeat only after 50, so the 30 partners of one first word
      // all differ. The first pair is "no" and "pa", giving "nopa".
      const std::string& second = cmavoWords[(a * 7 + b * 13 + 1) % cmavoWords.size()];
      // Two vowels that would meet are parted by a period, so "no" and "i" give "no.i".
      bool vowels = kVowels.find(first.back()) != std::string_view::npos &&
                    kVowels.find(second.front()) != std::string_view::npos;
      std::string key = first + (vowels ? "." : "") + second;
      if (!used.insert(key).second) continue;
      ++compounds;
      mahogri += key + "\tmh-" + std::to_string(compounds) + "\t" +
                 (compounds % 10 == 0 ? "m" : "") + "\n";
    }
  }

  std::string rafsi = "# fixture combining forms: form, root word\n";
  std::set<std::string> forms;
  std::vector<std::string> formLines;
  auto addForm = [&](const std::string& form, const std::string& root) {
    // The size test comes first, so a form refused for lack of room is not recorded as seen. For a
    // repeated form the first root stays.
    if (static_cast<int>(formLines.size()) < kCombiningFormCapacity && forms.insert(form).second) {
      formLines.push_back(form + "\t" + root + "\n");
    }
  };
  for (const Form& f : kRealForms) addForm(f.form, f.root);
  // Each root predicate is also a form of itself, filling the five characters of the form field.
  for (const std::string& word : gismuWords) addForm(word, word);
  size_t root = 0;
  // 31 shares no factor with 1397, so 1397 successive counter values reach every word once. The
  // diphthong forms below advance the same counter, so moving a loop changes the roots of all
  // later forms.
  auto nextRoot = [&]() { return gismuWords[(root++ * 31) % gismuWords.size()]; };
  for (char c : kConsonants) {
    for (char v : kVowels) {
      for (char d : kConsonants) addForm(std::string{c, v, d}, nextRoot());
      for (std::string_view diphthong : kDiphthongs) {
        std::string form(1, c);
        form += diphthong;
        addForm(form, cmavoWords[root++ % cmavoWords.size()]);
      }
      for (char w : kVowels) addForm(std::string{c, v, '\'', w}, nextRoot());
    }
  }
  for (std::string_view pair : kInitials) {
    for (char v : kVowels) addForm(std::string(pair) + v, nextRoot());
  }
  // The forms so far number 1397 + 1445 + 68 + 425 + 240 = 3575, the fixed ones being among these
  // patterns. The 4080 shapes here more than fill the remaining 725 places, and addForm turns the
  // surplus away.
  for (char c : kConsonants) {
    for (char v : kVowels) {
      for (std::string_view pair : kInitials)
        addForm(std::string{c, v} + std::string(pair), nextRoot());
    }
  }
  for (const std::string& line : formLines) rafsi += line;

  std::string prep = "# fixture place renderings: annotation, rendering\n";
  // Gives 2000 lines, starting with "klama-1" rendered as "klama-place-1".
  for (size_t i = 0; i < 400; ++i) {
    for (int place = 1; place <= 5; ++place) {
      prep += gismuWords[i] + "-" + std::to_string(place) + "\t" + gismuWords[i] + "-place-" +
              std::to_string(place) + "\n";
    }
  }
  std::string sebrivla = "# fixture converted predicates: converter and predicate, rendering\n";
  const char* converters[] = {"se", "te", "ve", "xe"};
  for (size_t i = 0; i < 150; ++i) {
    for (int c = 0; c < 4; ++c) {
      // Place numbers start at 2 for "se", so "se klama" is rendered "klama-by-place-2" and "xe
      // klama" ends in 5.
      sebrivla += std::string(converters[c]) + " " + gismuWords[i] + "\t" + gismuWords[i] +
                  "-by-place-" + std::to_string(c + 2) + "\n";
    }
  }

  const struct {
    ListKind kind;
    const char* name;
    const std::string* text;
  } lists[] = {
      {ListKind::kCmavo, "fixture-cmavo.tsv", &cmavo},
      {ListKind::kGismu, "fixture-gismu.tsv", &gismu},
      {ListKind::kMahogri, "fixture-mahogri.tsv", &mahogri},
      {ListKind::kRafsi, "fixture-rafsi.tsv", &rafsi},
      {ListKind::kPrep, "fixture-prep.tsv", &prep},
      {ListKind::kSebrivla, "fixture-sebrivla.tsv", &sebrivla},
  };
  for (const auto& list : lists) {
    // The source list is written before it is compiled, so it is on disk even if compiling fails.
    // Files from earlier lists also stay in place after a failure.
    if (!writeText(prefix + list.name, *list.text, message)) return false;
    if (!compileList(list.kind, *list.text, list.name, outDir, message)) return false;
  }
  return true;
}

}  // namespace vin
