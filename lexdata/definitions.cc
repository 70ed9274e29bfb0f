// The reader refuses a file as a whole at the first broken line: a dictionary that answers some
// words wrongly would mislead more than one that answers none.
#include "lexdata/definitions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "common/text.h"
#include "lexdata/decomposition.h"

namespace vin {
namespace {

// Ties the name in a line's second field to the number of fields that must follow it, so
// readDefinitions can recognise a kind and check the width of its line from one row.
struct KindName {
  DefinitionKind kind;
  std::string_view name;
  size_t fields;  // after the word and the kind
};
// A form line has 1 + 2 = 3 fields and the others 3 + 2 = 5. The error text for an unknown kind in
// readDefinitions lists these names again, so a new row has to be added there as well.
constexpr KindName kKindNames[] = {
    {DefinitionKind::kRoot, "root", 3},
    {DefinitionKind::kStructureWord, "cmavo", 3},
    {DefinitionKind::kCompound, "lujvo", 3},
    {DefinitionKind::kForm, "form", 1},
};

// Changes the ASCII capitals alone, whatever the locale; apostrophes and other bytes pass through
// as they are.
std::string lowered(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The words returned are views into `text` and last no longer than it does. A run of blanks gives
// no empty words, and a TAB does not separate.
std::vector<std::string_view> splitBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    size_t end = text.find(' ', at);
    words.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    // After the last word this is npos, and a search from npos finds nothing, which ends the loop.
    at = end;
  }
  return words;
}

// Compares bytes, the same order readDefinitions enforces on the entries; std::lower_bound is only
// right while the two agree.
bool byWord(const DefinitionEntry& entry, std::string_view word) { return entry.word < word; }

// The root a combining form stands for: its listed root, else the root it is the start of (a
// four-letter form of a five-letter root, or the root itself).
std::string rootOfForm(const Definitions& definitions, std::string_view form) {
  // A listed form goes before any match by spelling. readDefinitions lets a form entry in only
  // with exactly one field, so fields[0] is there.
  for (const DefinitionEntry* entry : findDefinitions(definitions, form)) {
    if (entry->kind == DefinitionKind::kForm) return entry->fields[0];
  }
  // Returns the entry's spelling rather than `form`, since the lookup may have matched only after
  // changing to small letters.
  if (form.size() == 5) {
    for (const DefinitionEntry* entry : findDefinitions(definitions, form)) {
      if (entry->kind == DefinitionKind::kRoot) return entry->word;
    }
  }
  if (form.size() == 4) {
    auto it =
        std::lower_bound(definitions.entries.begin(), definitions.entries.end(), form, byWord);
    // Words that begin with the form stand together in byte order, so the walk can stop at the
    // first that does not: "gasn" lands on "gasnu". The first five-letter root wins, and letter
    // case has to match here.
    for (; it != definitions.entries.end() && it->word.starts_with(form); ++it) {
      if (it->kind == DefinitionKind::kRoot && it->word.size() == 5) return it->word;
    }
  }
  return {};
}

}  // namespace

// Works line by line and stops at the first broken one. Entries read before it are still in
// `definitions` then, so a caller has to see an empty return before using them.
std::string readDefinitions(std::string_view text, Definitions& definitions) {
  definitions.entries.clear();
  if (text.size() > kDefinitionFileCapacity) {
    return "the file is larger than " + std::to_string(kDefinitionFileCapacity) +
           " bytes, the capacity of a definition file";
  }
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty() || lines[0] != kDefinitionHeader) {
    return "line 1: not a definition file (its first line is not \"" +
           std::string(kDefinitionHeader) + "\")";
  }
  for (size_t n = 1; n < lines.size(); ++n) {
    std::string where = "line " + std::to_string(n + 1) + ": ";
    std::string_view line = lines[n];
    // Blank lines are passed over but still counted in the line numbers of later errors.
    if (line.empty()) continue;
    // Tested before the line is added, so exactly kDefinitionEntryCapacity entries are accepted
    // and the next one is refused.
    if (definitions.entries.size() == kDefinitionEntryCapacity) {
      return where + "more than " + std::to_string(kDefinitionEntryCapacity) +
             " entries, the capacity of a definition file";
    }
    std::vector<std::string_view> fields = SplitTabs(line);
    // Stays null both for a line with fewer than two fields and for an unknown name, so one test
    // below covers both.
    const KindName* kind = nullptr;
    if (fields.size() >= 2) {
      for (const KindName& k : kKindNames) {
        if (fields[1] == k.name) kind = &k;
      }
    }
    if (kind == nullptr)
      return where + "no kind of entry (root, cmavo, lujvo or form) after the word";
    // The exact count is what lets later code index the fields without a test of its own, as
    // deriveCompound does with fields[2] of a root.
    if (fields.size() != kind->fields + 2) {
      return where + "a " + std::string(kind->name) + " entry has " +
             std::to_string(kind->fields + 2) + " fields, not " + std::to_string(fields.size());
    }
    if (fields[0].empty()) return where + "no word";
    for (std::string_view field : fields) {
      if (field.size() > kDefinitionFieldCapacity) {
        return where + "a field is longer than " + std::to_string(kDefinitionFieldCapacity) +
               " characters";
      }
    }
    // Only a smaller word is refused: equal neighbours are allowed, because one word may have
    // entries of several kinds. The binary searches depend on this order.
    if (!definitions.entries.empty() && fields[0] < definitions.entries.back().word) {
      return where + "\"" + std::string(fields[0]) + "\" is out of order";
    }
    DefinitionEntry entry;
    entry.word = fields[0];
    entry.kind = kind->kind;
    // Skips the word and the kind. The fields are copied into strings, so the entries do not
    // depend on `text` afterwards.
    entry.fields.assign(fields.begin() + 2, fields.end());
    definitions.entries.push_back(std::move(entry));
  }
  return {};
}

std::string loadDefinitions(const std::string& fileName, Definitions& definitions) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return fileName + ": no such file, or it may not be read";
  // One byte past the capacity is enough to tell that the file is too large.
  std::string text(kDefinitionFileCapacity + 1, '\0');
  // A file shorter than the buffer sets the stream's fail bit in the normal case, so the length
  // comes from gcount() and only bad() counts as a read error.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return fileName + ": it could not be read to its end";
  std::string error = readDefinitions(text, definitions);
  return error.empty() ? error : fileName + ": " + error;
}

// The pointers lead into `definitions.entries` and become invalid once that vector is changed or
// destroyed.
std::vector<const DefinitionEntry*> findDefinitions(const Definitions& definitions,
                                                    std::string_view word) {
  std::vector<const DefinitionEntry*> found;
  std::string small = lowered(word);
  for (std::string_view key : {word, std::string_view(small)}) {
    auto it = std::lower_bound(definitions.entries.begin(), definitions.entries.end(), key, byWord);
    for (; it != definitions.entries.end() && it->word == key; ++it) found.push_back(&*it);
    // The second search runs only when the first found nothing and the word has capitals: "KLAMA"
    // misses as written, then "klama" is found.
    if (!found.empty() || key == small) break;
  }
  return found;
}

std::vector<CompoundPlace> readCompoundPlaces(std::string_view text) {
  std::vector<CompoundPlace> places;
  for (std::string_view item : splitBlanks(text)) {
    bool same = item.starts_with("$=");
    // Takes off two characters for "$=", one for "$" and none for an item without a mark.
    item.remove_prefix(same ? 2 : item.starts_with("$") ? 1 : 0);
    size_t digits = item.find_first_of("0123456789");
    // A digit at the front means there is no root name, and no digit at all means there is no
    // place; one bad item makes the whole list empty.
    if (digits == 0 || digits == std::string_view::npos) return {};
    PlaceOrigin origin{std::string(item.substr(0, digits)), 0};
    auto [end, ec] = std::from_chars(item.data() + digits, item.data() + item.size(), origin.place);
    // The number must reach the end of the item, so "$notci1x" is refused, as are place 0 and a
    // number too large for an int.
    if (ec != std::errc() || end != item.data() + item.size() || origin.place < 1) return {};
    // "$=" adds another origin to the place before it; at the head of the list, with nothing to
    // join, it opens a place of its own.
    if (same && !places.empty()) {
      places.back().push_back(std::move(origin));
    } else {
      places.push_back({std::move(origin)});
    }
  }
  return places;
}

// Counts an 'x' and a single digit from 1 to 9 standing as a word. In "max1 x10 x1" the letter
// before the first x and the 0 after the second 1 rule those out, leaving 1.
int placeCount(std::string_view placeStructure) {
  int count = 0;
  for (size_t at = placeStructure.find('x'); at != std::string_view::npos;
       at = placeStructure.find('x', at + 1)) {
    bool wordStart = at == 0 || !std::isalpha(static_cast<unsigned char>(placeStructure[at - 1]));
    size_t next = at + 1;
    if (!wordStart || next >= placeStructure.size()) continue;
    char digit = placeStructure[next];
    bool wordEnd = next + 1 >= placeStructure.size() ||
                   !std::isalnum(static_cast<unsigned char>(placeStructure[next + 1]));
    if (digit >= '1' && digit <= '9' && wordEnd) count = std::max(count, digit - '0');
  }
  return count;
}

DerivedCompound deriveCompound(const Definitions& definitions, std::string_view word) {
  DerivedCompound derived;
  SegmentTable table;
  // A single part is no compound, so a plain root such as "klama" comes back with all three lists
  // empty.
  if (word.size() > kFormCapacity * kMaxSegments || segmentCompound(word, table) != 0 ||
      table.count < 2 || static_cast<size_t>(table.count) > kDerivedPartCapacity) {
    return derived;
  }
  // Each pass adds one root and one form, so the two lists stay parallel; an unknown form gets an
  // empty root rather than being left out.
  for (int16_t i = 0; i < table.count; ++i) {
    std::string form(table.segments[i].form.view());
    derived.roots.push_back(rootOfForm(definitions, form));
    derived.forms.push_back(std::move(form));
  }
  const std::string& head = derived.roots.back();
  for (const DefinitionEntry* entry : findDefinitions(definitions, head)) {
    // An unknown last part leaves the places empty although forms and roots are filled.
    if (entry->kind != DefinitionKind::kRoot || head.empty()) continue;
    // Each place gets a single origin: for "klagau" the head gasnu names up to x2, giving gasnu 1
    // and gasnu 2.
    for (int p = 1; p <= placeCount(entry->fields[2]); ++p) derived.places.push_back({{head, p}});
    break;
  }
  return derived;
}

}  // namespace vin
