// Deriving the six source lists. Everything the translator's chain rules depend on is derived
// here, not listed by hand: which compounds of structure words it can reach word by word, and
// which words and compounds carry the "m" code that keeps a chain open.
#include "tools/datagen/vocabulary.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/datagen/chain_key.h"
#include "tools/datagen/compound_places.h"
#include "tools/datagen/gloss.h"
#include "tools/datagen/label.h"
#include "tools/datagen/place_keyword.h"

namespace vin::datagen {
namespace {

constexpr std::string_view kConverters[] = {"se", "te", "ve", "xe"};  // bring place 2..5 first
constexpr size_t kChainKeyCapacity = 20;
constexpr size_t kLabelCapacity = 8;
// The index holds a structure word whole and its record the first four letters, so the longest
// shape there is (CV'VV, as mu'ei) is looked up as any other.
constexpr size_t kCmavoWordCapacity = 5;

bool isPlainWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(),
                                      [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

std::string withoutLeadingPeriods(std::string_view word) {
  while (!word.empty() && word.front() == '.') word.remove_prefix(1);
  return std::string(word);
}

std::string placeKey(std::string_view word, int place) {
  return std::string(word) + std::string("-") + std::to_string(place);
}

struct ChainEntry {
  std::vector<std::string> words;
  std::string key;
  std::string translation;
};

bool startsWith(const std::vector<std::string>& longer, const std::vector<std::string>& prefix) {
  return prefix.size() < longer.size() && std::equal(prefix.begin(), prefix.end(), longer.begin());
}

class Builder {
 public:
  Builder(const WordLists& lists, const Reviews& reviews, Vocabulary& out)
      : lists_(lists), reviews_(reviews), out_(out) {}

  void run() {
    collectStructureWords();
    buildPlaces();
    buildChains();
    writeCmavo();
    writeGismu();
    writeRafsi();
  }

 private:
  // A translation from the reviewed choices, or the list's gloss shortened by rule.
  std::string translationOf(const std::string& key, std::string_view gloss) {
    if (auto it = reviews_.glosses.find(key); it != reviews_.glosses.end()) {
      ++out_.glossesFromReview;
      std::string text = shortenGloss(it->second);
      if (text != it->second) {
        out_.notes.push_back("reviewed translation of " + key + " is longer than 20 characters");
      }
      return text;
    }
    std::string text = shortenGloss(gloss);
    if (text != squeezeBlanks(gloss)) {
      ++out_.glossesShortened;
      out_.notes.push_back("gloss of " + key + " shortened by rule to \"" + text +
                           "\"; keep a reviewed wording in cmavo-glosses.tsv");
    }
    return text;
  }

  void collectStructureWords() {
    for (const StructureWord& w : lists_.structureWords) {
      if (isCompoundClass(w.klass)) continue;
      std::string word = withoutLeadingPeriods(w.word);
      if (!isPlainWord(word) || word.size() > kCmavoWordCapacity) {
        out_.notes.push_back("structure word \"" + w.word +
                             "\" left out: not a word of 1 to 5 letters");
        continue;
      }
      std::string label = labelFromClass(w.klass);
      if (label.size() > kLabelCapacity) {
        out_.notes.push_back("structure word " + word + " left out: label " + label + " too long");
        continue;
      }
      if (!cmavo_.count(word)) cmavo_[word] = {label, w.gloss};
    }
  }

  // Root places by rule and review, then the compounds' places and the converted predicates.
  void buildPlaces() {
    for (const RootWord& r : lists_.roots) {
      int count = placeCount(r.places);
      placeCounts_[r.word] = count;
      for (int k = 1; k <= count; ++k) {
        std::string key = placeKey(r.word, k);
        std::string value = placeKeyword(r.places, k, r.keyword);
        auto it = reviews_.places.find(key);
        bool usable = it != reviews_.places.end() && it->second.find(';') == std::string::npos;
        if (it != reviews_.places.end() && !usable) {
          out_.notes.push_back("correction of " + key + " left out: a value must not hold \";\"");
        }
        if (usable && it->second != value) {
          ++out_.rootPlacesReviewed;
          value = it->second;
        } else {
          ++out_.rootPlacesFromRule;
        }
        places_[key] = value;
      }
    }
    // Structure words that act as predicates (pro-bridi, me, number predicates, abstractions):
    // their annotations render, and compounds built on them take these places.
    for (const auto& [key, value] : reviews_.structurePlaces) {
      size_t dash = key.rfind('-');
      if (dash == std::string::npos || !cmavo_.count(key.substr(0, dash)) ||
          value.find(';') != std::string::npos) {
        out_.notes.push_back("structure place " + key +
                             " left out: not a listed word's place, or holds \";\"");
        continue;
      }
      if (!places_.count(key)) places_[key] = value;
    }
    std::map<std::string, std::string> compound;
    for (const CompoundRow& c : lists_.compounds) {
      if (!isPlainWord(c.word) || placeCounts_.count(c.word) || cmavo_.count(c.word)) continue;
      std::vector<PlaceReference> refs = compoundPlaces(c.places);
      for (size_t i = 0; i < refs.size(); ++i) {
        std::string key = placeKey(c.word, static_cast<int>(i) + 1);
        if (places_.count(key) || compound.count(key)) continue;
        std::string value;
        if (auto it = reviews_.places.find(key);
            it != reviews_.places.end() && it->second.find(';') == std::string::npos) {
          value = it->second;
        } else if (auto root = places_.find(placeKey(refs[i].word, refs[i].place));
                   root != places_.end()) {
          value = root->second;
        }
        if (!value.empty()) compound[key] = value;
      }
    }
    out_.compoundPlaces = static_cast<int>(compound.size());
    std::map<std::string, std::string> all = places_;
    all.insert(compound.begin(), compound.end());
    std::set<std::string> predicates;
    for (const auto& [key, value] : all) predicates.insert(key.substr(0, key.rfind('-')));
    for (const std::string& word : predicates) {
      std::string key = placeKey(word, 0);
      auto it = reviews_.places.find(key);
      bool usable = it != reviews_.places.end() && it->second.find(';') == std::string::npos;
      all[key] = usable ? it->second : kPlaceZeroRendering;
    }
    for (const auto& [key, value] : all) out_.prep.push_back(key + "\t" + value);

    std::map<std::string, std::string> converted;
    for (const RootWord& r : lists_.roots) {
      for (int k = 2; k <= placeCounts_[r.word]; ++k) {
        std::string key = std::string(kConverters[k - 2]) + " " + r.word;
        auto it = reviews_.converted.find(key);
        bool usable = it != reviews_.converted.end() && it->second.find(';') == std::string::npos;
        converted[key] = usable ? it->second : places_[placeKey(r.word, k)];
        converters_.insert(std::string(kConverters[k - 2]));
      }
    }
    for (const auto& [key, value] : converted) out_.sebrivla.push_back(key + "\t" + value);
  }

  // The compounds of structure words the translator can reach: each a chain of listed words
  // whose every shorter chain from the same start is listed too, since the translator gives up
  // on a chain at the first join it cannot find.
  void buildChains() {
    std::map<std::string, ChainEntry> entries;
    for (const StructureWord& w : lists_.structureWords) {
      if (!isCompoundClass(w.klass)) continue;
      std::vector<std::string> words = splitChain(w.word);
      bool listed = words.size() >= 2 && std::all_of(words.begin(), words.end(),
                                                     [&](auto& p) { return cmavo_.count(p) > 0; });
      if (!listed) {
        out_.notes.push_back("compound \"" + w.word +
                             "\" left out: not a chain of listed structure words");
        continue;
      }
      // A run of digits already reads as its number, and listing it would stop the run.
      if (std::all_of(words.begin(), words.end(),
                      [](auto& p) { return !numberSymbol(p).empty(); })) {
        continue;
      }
      std::string key = joinChain(words);
      if (key.size() > kChainKeyCapacity) {
        out_.notes.push_back("compound \"" + w.word + "\" left out: key longer than 20");
        continue;
      }
      if (entries.count(key)) continue;
      entries[key] = {words, key, translationOf(key, w.gloss)};
    }
    // Compounds the word lists lack but a reviewer gave a translation: without them the
    // translator shows their words one by one ("na ku" as "bridi negator end sumti").
    for (const auto& [key, gloss] : reviews_.glosses) {
      std::vector<std::string> words = splitChain(key);
      if (words.size() < 2 || cmavo_.count(key) || entries.count(joinChain(words))) continue;
      if (!std::all_of(words.begin(), words.end(), [&](auto& p) { return cmavo_.count(p) > 0; })) {
        out_.notes.push_back("reviewed compound \"" + key +
                             "\" left out: not a chain of listed structure words");
        continue;
      }
      entries[joinChain(words)] = {words, joinChain(words), translationOf(key, gloss)};
    }
    bool dropped = true;
    while (dropped) {
      dropped = false;
      for (auto it = entries.begin(); it != entries.end();) {
        const std::vector<std::string>& words = it->second.words;
        bool reachable = true;
        for (size_t n = 2; n < words.size() && reachable; ++n) {
          std::vector<std::string> prefix(words.begin(), words.begin() + static_cast<long>(n));
          reachable = entries.count(joinChain(prefix)) > 0;
        }
        if (reachable) {
          ++it;
        } else {
          out_.notes.push_back("compound " + it->first +
                               " left out: the translator cannot reach it word by word");
          it = entries.erase(it);
          dropped = true;
        }
      }
    }
    for (const auto& [key, entry] : entries) {
      const std::vector<std::string>& words = entry.words;
      chainStarts_.insert(words.front());
      bool opens = std::any_of(entries.begin(), entries.end(), [&words](const auto& other) {
        return startsWith(other.second.words, words);
      });
      out_.mahogri.push_back(key + "\t" + entry.translation + "\t" + (opens ? "m" : ""));
    }
  }

  void writeCmavo() {
    for (const auto& [word, info] : cmavo_) {
      std::string translation = numberSymbol(word);
      if (translation.empty()) translation = translationOf(word, info.gloss);
      if (translation.empty()) {
        out_.notes.push_back("structure word " + word + " has no translation");
      }
      bool opens = chainStarts_.count(word) || (info.label == "SE" && converters_.count(word));
      out_.cmavo.push_back(word + "\t" + info.label + "\t" + translation + "\t" +
                           (opens ? "m" : ""));
    }
  }

  void writeGismu() {
    std::map<std::string, std::string> lines;
    for (const RootWord& r : lists_.roots) {
      std::string translation = shortenGloss(r.keyword);
      if (translation.empty()) out_.notes.push_back("root word " + r.word + " has no keyword");
      std::string places;
      for (int k = 1; k <= kMaxPlaces; ++k) {
        if (k > 1) places += ' ';
        places += std::to_string(k <= placeCounts_[r.word] ? k : 0);
      }
      lines[r.word] = r.word + "\t" + translation + "\t" + places + "\t";
    }
    for (const auto& [word, line] : lines) out_.gismu.push_back(line);
  }

  // Every combining form with its word, and each root word's own four- and five-letter forms.
  void writeRafsi() {
    std::map<std::string, std::string> forms;
    auto add = [&](const std::string& form, const std::string& root) {
      auto [it, inserted] = forms.emplace(form, root);
      if (!inserted && it->second != root) {
        out_.notes.push_back("form " + form + " of " + root + " left out: it is " + it->second +
                             "'s");
      }
    };
    for (const FormRow& f : lists_.forms) {
      if (!placeCounts_.count(f.word) && !cmavo_.count(f.word)) {
        out_.notes.push_back("form " + f.form + " left out: its word " + f.word + " is not listed");
        continue;
      }
      add(f.form, f.word);
    }
    for (const RootWord& r : lists_.roots) {
      add(r.word.substr(0, 4), r.word);
      add(r.word, r.word);
    }
    for (const auto& [form, root] : forms) out_.rafsi.push_back(form + "\t" + root);
  }

  struct CmavoInfo {
    std::string label;
    std::string gloss;
  };

  const WordLists& lists_;
  const Reviews& reviews_;
  Vocabulary& out_;
  std::map<std::string, CmavoInfo> cmavo_;
  std::map<std::string, int> placeCounts_;
  std::map<std::string, std::string> places_;  // root places after review
  std::set<std::string> converters_;           // converters with converted predicates
  std::set<std::string> chainStarts_;          // first words of reachable compounds
};

}  // namespace

Vocabulary buildVocabulary(const WordLists& lists, const Reviews& reviews) {
  Vocabulary vocabulary;
  Builder(lists, reviews, vocabulary).run();
  return vocabulary;
}

}  // namespace vin::datagen
