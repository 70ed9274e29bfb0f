// The dictionary at hand, "VINDEFS.TXT": the entries a learner looks words up in, compiled from
// the public word lists. For every root its keyword and place structure, for every structure
// word its class, gloss and definition, for every listed compound its parts, gloss and places
// in terms of the parts' places, and every combining form with the root it stands for, so that
// a compound no list holds can be split and given the places derived from its parts.
//
// The file is text, one entry a line, fields separated by one TAB, sorted by word in byte order
// (a word may have entries of several kinds: a form is also a structure word now and then):
//   # vindrer definitions 1
//   WORD  root   KEYWORD HINT PLACES
//   WORD  cmavo  CLASS   GLOSS DEFINITION
//   WORD  lujvo  PARTS   GLOSS PLACES        (places as "$notci1 $=bacru2 $notci2 ...")
//   FORM  form   ROOT
#ifndef VIN_LEXDATA_DEFINITIONS_H_
#define VIN_LEXDATA_DEFINITIONS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vin {

inline constexpr std::string_view kDefinitionFileName = "VINDEFS.TXT";
inline constexpr std::string_view kDefinitionHeader = "# vindrer definitions 1";
// Limits the reader holds a file to; the lists of today fill about a quarter of each.
inline constexpr size_t kDefinitionFileCapacity = 4 << 20;
inline constexpr size_t kDefinitionEntryCapacity = 16384;
inline constexpr size_t kDefinitionFieldCapacity = 240;
// A compound no list holds is split into at most this many parts to find its places.
inline constexpr size_t kDerivedPartCapacity = 8;

enum class DefinitionKind { kRoot, kStructureWord, kCompound, kForm };

struct DefinitionEntry {
  std::string word;
  DefinitionKind kind = DefinitionKind::kRoot;
  // root: keyword, hint, places; cmavo: class, gloss, definition; lujvo: parts, gloss, places;
  // form: the root.
  std::vector<std::string> fields;
};

struct Definitions {
  std::vector<DefinitionEntry> entries;  // sorted by word
};

// One place of a compound: the parts' places it is ("notci", 1), the first the one it is
// named by, the others the same place of other parts ("$=bacru2").
struct PlaceOrigin {
  std::string root;
  int place = 0;
};
using CompoundPlace = std::vector<PlaceOrigin>;

// Empty when the text was a good definition file, else the line and the rule it broke.
std::string readDefinitions(std::string_view text, Definitions& definitions);
std::string loadDefinitions(const std::string& fileName, Definitions& definitions);

// The entries of the word, in file order; looked up as written and then in small letters.
std::vector<const DefinitionEntry*> findDefinitions(const Definitions& definitions,
                                                    std::string_view word);

// "$notci1 $=bacru2 $notci2" -> {{notci 1, bacru 2}, {notci 2}}; empty when the text is no
// list of places.
std::vector<CompoundPlace> readCompoundPlaces(std::string_view text);

// The places of a root's place structure ("x1 comes to x2 ..." -> 2 for "x2"): the highest
// place it names.
int placeCount(std::string_view placeStructure);

// A compound that no list holds, split into its parts: the roots (a part whose form no list
// has is left empty) and the places derived from them, the last part's, as a compound names
// first the places of what it is. Empty parts when the word cannot be split.
struct DerivedCompound {
  std::vector<std::string> forms;
  std::vector<std::string> roots;
  std::vector<CompoundPlace> places;
};
DerivedCompound deriveCompound(const Definitions& definitions, std::string_view word);

}  // namespace vin

#endif  // VIN_LEXDATA_DEFINITIONS_H_
