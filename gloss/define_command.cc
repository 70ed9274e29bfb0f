// An entry names its kind in words, as a learner would ask for it, and a compound shows its
// parts' place structures under its own, since its places are named by theirs.
#include "gloss/define_command.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace vin::gloss {
namespace {

// A word can have entries of several kinds, so the first one of kind kRoot is taken and the rest
// are passed over. The result is null when there is none, and every caller has to test for that.
const DefinitionEntry* rootEntry(const Definitions& definitions, std::string_view root) {
  for (const DefinitionEntry* entry : findDefinitions(definitions, root)) {
    if (entry->kind == DefinitionKind::kRoot) return entry;
  }
  return nullptr;
}

// The index counts from 0 and the places from 1. A place with two origins, notci 1 and bacru 2,
// gives "  x1 = notci x1 = bacru x2"; one without origins gives just "  x1".
std::string placesText(const std::vector<CompoundPlace>& places) {
  std::string out;
  for (size_t p = 0; p < places.size(); ++p) {
    out += "  x" + std::to_string(p + 1);
    for (const PlaceOrigin& origin : places[p]) {
      out += " = " + origin.root + " x" + std::to_string(origin.place);
    }
    out += "\n";
  }
  return out;
}

// The place structures of the roots the places name, each once, in the order first named.
std::string partsText(const Definitions& definitions, const std::vector<CompoundPlace>& places,
                      const std::vector<std::string>& moreRoots) {
  std::vector<std::string> roots;
  auto add = [&](const std::string& root) {
    for (const std::string& r : roots) {
      if (r == root) return;
    }
    // A derived compound hands over an empty root for a part whose root is not known; it has no
    // entry to print.
    if (!root.empty()) roots.push_back(root);
  };
  for (const std::string& root : moreRoots) add(root);
  for (const CompoundPlace& place : places) {
    for (const PlaceOrigin& origin : place) add(origin.root);
  }
  std::string out;
  for (const std::string& root : roots) {
    // A root without a root entry is left out, with no line to say so.
    if (const DefinitionEntry* entry = rootEntry(definitions, root)) {
      out += "  " + root + ": " + entry->fields[2] + "\n";
    }
  }
  return out;
}

// What fields[0] to fields[2] hold depends on the kind: keyword, hint and places for a root;
// class, gloss and definition for a structure word; parts, gloss and places for a compound. For a
// combining form fields[0] is the root it stands for, whose places are printed in its stead.
std::string entryText(const Definitions& definitions, const DefinitionEntry& entry) {
  const std::vector<std::string>& f = entry.fields;
  switch (entry.kind) {
    case DefinitionKind::kRoot: {
      std::string out = entry.word + "  root word \"" + f[0] + "\"";
      if (!f[1].empty()) out += " (" + f[1] + ")";
      return out + "\n  " + f[2] + "\n";
    }
    case DefinitionKind::kStructureWord:
      return entry.word + "  structure word of class " + f[0] + ": " + f[1] + "\n  " + f[2] +
             "\n";
    case DefinitionKind::kCompound: {
      std::vector<CompoundPlace> places = readCompoundPlaces(f[2]);
      std::string out = entry.word + "  compound of " + f[0] + ": " + f[1] + "\n";
      // When no places can be read from the field, its text is shown as it stands.
      if (places.empty()) return out + "  " + f[2] + "\n";
      return out + placesText(places) + partsText(definitions, places, {});
    }
    case DefinitionKind::kForm: {
      std::string out = entry.word + "  combining form of " + f[0] + "\n";
      if (const DefinitionEntry* root = rootEntry(definitions, f[0])) {
        out += "  " + root->fields[2] + "\n";
      }
      return out;
    }
  }
  return {};
}

}  // namespace

// Every entry of the word is printed, whatever its kind. Only a word without entries is tried as a
// compound, so a listed one never shows derived places.
std::string defineText(const Definitions& definitions, std::string_view word) {
  std::string out;
  for (const DefinitionEntry* entry : findDefinitions(definitions, word)) {
    out += entryText(definitions, *entry);
  }
  if (!out.empty()) return out;
  DerivedCompound derived = deriveCompound(definitions, word);
  if (derived.places.empty()) return {};
  std::string parts, roots;
  for (size_t i = 0; i < derived.forms.size(); ++i) {
    parts += (i ? "+" : "") + derived.forms[i];
    // The root at index i belongs to the form at index i, so the two lists must run in step. kla
    // and gau give "kla+gau" and "klama+gasnu", with "?" for an unknown root.
    roots += (i ? "+" : "") + (derived.roots[i].empty() ? "?" : derived.roots[i]);
  }
  out = std::string(word) + "  compound not in the lists, of " + parts + " (" + roots +
        "); its places derived from its last part\n";
  // The roots go in as well as the places because a part may supply no place: all places of klagau
  // come from gasnu, yet klama is listed too, and first.
  return out + placesText(derived.places) + partsText(definitions, derived.places, derived.roots);
}

std::string placeLineText(const Definitions& definitions, std::string_view annotation) {
  // The last hyphen parts the number from the predicate, so a hyphen within the predicate stays in
  // it.
  size_t dash = annotation.rfind('-');
  if (dash == std::string_view::npos) return {};
  std::string_view predicate = annotation.substr(0, dash);
  std::string_view digits = annotation.substr(dash + 1);
  int place = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
  // The number must fill all the text after the hyphen: "x", "2x" and nothing at all are refused,
  // and so is 0, since places count from 1.
  if (ec != std::errc() || end != digits.data() + digits.size() || place < 1) return {};
  std::vector<std::string> names;
  std::string line;
  if (const DefinitionEntry* root = rootEntry(definitions, predicate)) {
    line = root->fields[2];
  } else {
    std::vector<CompoundPlace> places;
    for (const DefinitionEntry* entry : findDefinitions(definitions, predicate)) {
      if (entry->kind == DefinitionKind::kCompound) places = readCompoundPlaces(entry->fields[2]);
    }
    // This is reached with no places when the word is in no list or its entries are not compounds
    // with readable places.
    if (places.empty()) places = deriveCompound(definitions, predicate).places;
    if (places.empty()) return {};
    for (size_t p = 0; p < places.size(); ++p) {
      // Only the first origin of a place is named, which keeps the line short: x1 of ba'urnoi
      // reads "x1 (notci x1)" without its second origin, bacru x2.
      line += (p ? ", x" : "x") + std::to_string(p + 1) + " (" + places[p][0].root + " x" +
              std::to_string(places[p][0].place) + ")";
    }
  }
  // The place is the word "xN" standing alone, not the start of "x10" or part of "max1".
  std::string name = "x" + std::to_string(place);
  for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    bool starts = at == 0 || !letter(line[at - 1]);
    bool ends = at + name.size() >= line.size() || !letter(line[at + name.size()]);
    if (starts && ends) {
      // The closing mark goes in first, since inserting the opening one would shift the offset at
      // which the name ends.
      line.insert(at + name.size(), kPlaceMarkClose);
      line.insert(at, kPlaceMarkOpen);
      return std::string(predicate) + ": " + line;
    }
  }
  // The structure has no such place, as with "klama-6" where klama has five.
  return {};
}

}  // namespace vin::gloss
