// The public word lists the project's vocabulary is drawn from, read into plain records: the
// structure words with their classes and glosses, the root words with their combining forms,
// keywords, place structures and frequencies, the combining forms, and the compounds with
// their places written in terms of their parts' places. Each list begins with a header line.
#ifndef VIN_TOOLS_DATAGEN_WORD_LISTS_H_
#define VIN_TOOLS_DATAGEN_WORD_LISTS_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::datagen {

struct StructureWord {
  std::string word;     // may hold blanks or "." when it is a compound of structure words
  std::string klass;    // e.g. "PA1", "UI*1"; a "*" marks a compound
  std::string gloss;
  std::string definition;
};

struct RootWord {
  std::string word;
  std::string forms;  // its combining forms, blank-separated
  std::string keyword;
  std::string hint;
  std::string places;  // "x1 comes/goes to destination x2 ..."
  int frequency = 0;
};

struct FormRow {
  std::string form;
  std::string word;
};

struct CompoundRow {
  std::string word;
  std::string parts;
  std::string gloss;
  std::string places;  // "$klama1 $=bancu1 $klama2 ..."
};

struct WordLists {
  std::vector<StructureWord> structureWords;
  std::vector<RootWord> roots;
  std::vector<FormRow> forms;
  std::vector<CompoundRow> compounds;
};

// Each parser takes a whole file's text; the first line is the header and is skipped. Rows with
// too few fields are passed over and counted in `skipped`.
std::vector<StructureWord> parseStructureWords(std::string_view text, int& skipped);
std::vector<RootWord> parseRoots(std::string_view text, int& skipped);
std::vector<FormRow> parseForms(std::string_view text, int& skipped);
std::vector<CompoundRow> parseCompounds(std::string_view text, int& skipped);

// Reads structure-words.tsv, roots.tsv, forms.tsv and compounds.tsv from `dir`. On a missing
// file returns false with `message` naming it.
bool readWordLists(const std::string& dir, WordLists& lists, std::string& message);

// A whole file as text; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& text);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_WORD_LISTS_H_
