// Matching one part at a time, as the interpreter's "del" did with the name and extension
// fields of a directory entry: whatever follows a "*" in a part is never looked at.
#include "common/name_match.h"

namespace vin {
namespace {

bool MatchesPart(std::string_view pattern, std::string_view part) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (i >= part.size()) return false;
    if (pattern[i] != '?' && pattern[i] != part[i]) return false;
  }
  return i == part.size();
}

struct SplitName {
  std::string_view base;
  std::string_view extension;
};

SplitName Split(std::string_view name) {
  size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

bool MatchesDosName(std::string_view pattern, std::string_view name) {
  SplitName p = Split(pattern);
  SplitName n = Split(name);
  return MatchesPart(p.base, n.base) && MatchesPart(p.extension, n.extension);
}

}  // namespace vin
