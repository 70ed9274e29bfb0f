// The bracket set of the formatted parse and the kind of every character in it. The kind
// decides how two input lines are joined, where words end, where a width break may cut and
// which depth counter a bracket moves.
#ifndef VIN_FORMATTER_BRACKET_KIND_H_
#define VIN_FORMATTER_BRACKET_KIND_H_

#include <string_view>

namespace vin {

// Position in this text is the kind: opening brackets 1 to 4, the blank 5, and the closing
// bracket of each pair five places after its opening one.
inline constexpr std::string_view kBracketSet = "[{(< ]})>";

inline constexpr int kWordKind = 0;
inline constexpr int kBlankKind = 5;
inline constexpr int kPairCount = 4;

// 0 for a word character (anything outside the bracket set, NUL and bytes above 127 included).
constexpr int BracketKind(char c) {
  size_t at = kBracketSet.find(c);
  return at == std::string_view::npos ? kWordKind : static_cast<int>(at) + 1;
}

constexpr bool IsOpeningKind(int kind) { return kind >= 1 && kind <= kPairCount; }
constexpr bool IsClosingKind(int kind) { return kind > kBlankKind; }

static_assert(BracketKind('(') + kBlankKind == BracketKind(')'), "pairs are five kinds apart");
static_assert(BracketKind('<') + kBlankKind == BracketKind('>'), "pairs are five kinds apart");
static_assert(BracketKind(' ') == kBlankKind && BracketKind('\0') == kWordKind);

}  // namespace vin

#endif  // VIN_FORMATTER_BRACKET_KIND_H_
