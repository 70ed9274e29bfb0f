// The names the nodes of the tree carry: every word class (a leaf, or a word with the words
// attached to it) and every rule of the grammar that makes a node. A node keeps its name as a
// small number, so that the tree of a long statement stays small; a rule name written in the
// grammar that is missing here stops the build instead of reaching the node table misspelt.
#ifndef VIN_PARSER_RULE_NAME_H_
#define VIN_PARSER_RULE_NAME_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "parser/word_class.h"

namespace vin::parser {

inline constexpr std::string_view kGrammarRuleNames[] = {
    "bridi-tail",
    "bridi-tail-1",
    "bridi-tail-2",
    "bridi-tail-3",
    "co-modifier",
    "ek",
    "fragment",
    "free",
    "gek",
    "gek-sentence",
    "gek-termset",
    "gihek",
    "gik",
    "guhek",
    "indicator",
    "indicators",
    "interval",
    "interval-property",
    "jek",
    "joik",
    "lerfu-string",
    "lerfu-word",
    "linkargs",
    "links",
    "mex",
    "mex-1",
    "mex-2",
    "mex-operator",
    "number",
    "operand",
    "operand-1",
    "operand-2",
    "operand-3",
    "operator",
    "operator-1",
    "operator-2",
    "paragraph",
    "prenex",
    "quantifier",
    "relative-clause",
    "relative-clauses",
    "rp-expression",
    "selbri",
    "selbri-1",
    "selbri-2",
    "selbri-3",
    "selbri-4",
    "selbri-5",
    "selbri-6",
    "sentence",
    "simple-tense-modal",
    "space",
    "space-int-props",
    "space-interval",
    "space-offset",
    "stag",
    "statement",
    "statement-1",
    "statement-2",
    "statement-3",
    "subsentence",
    "sumti",
    "sumti-1",
    "sumti-2",
    "sumti-3",
    "sumti-4",
    "sumti-5",
    "sumti-6",
    "sumti-tail",
    "sumti-tail-1",
    "tag",
    "tail-terms",
    "tanru-unit",
    "tanru-unit-1",
    "tanru-unit-2",
    "tense-modal",
    "term",
    "terms",
    "terms-1",
    "terms-2",
    "termset",
    "text",
    "text-1",
    "time",
    "time-offset",
    "unparsed",
    "vocative",
};

// Word classes take the first numbers, in their own order; the grammar's rules follow.
inline constexpr size_t kRuleNameCount = kWordClassCount + std::size(kGrammarRuleNames);

// A node's name keeps to one byte of the node's first cell (see ParseTree).
inline constexpr size_t kRuleNameLimit = 256;
static_assert(kRuleNameCount <= kRuleNameLimit, "rule names no longer fit in a node's header");

// Every name by its number (see RuleName).
inline constexpr auto kRuleTexts = [] {
  std::array<std::string_view, kRuleNameLimit> texts{};
  for (size_t i = 0; i < kRuleNameCount; ++i) {
    texts[i] = i < kWordClassCount ? kClassNames[i] : kGrammarRuleNames[i - kWordClassCount];
  }
  return texts;
}();

// Reached only while a name is looked for at compile time and not found: the build stops here.
void notAGrammarRuleName();

class RuleName {
 public:
  // A grammar rule by its name, looked up when the program is compiled.
  template <size_t N>
  consteval RuleName(const char (&name)[N])  // NOLINT: literals convert on purpose
      : id_(grammarRule(std::string_view(name, N - 1))) {}

  static constexpr RuleName of(WordClass cls) { return RuleName(static_cast<uint8_t>(cls)); }
  static constexpr RuleName fromId(uint32_t id) { return RuleName(static_cast<uint8_t>(id)); }

  constexpr uint8_t id() const { return id_; }
  constexpr std::string_view text() const { return kRuleTexts[id_]; }
  constexpr bool operator==(const RuleName&) const = default;

 private:
  constexpr explicit RuleName(uint8_t id) : id_(id) {}

  static consteval uint8_t grammarRule(std::string_view name) {
    for (size_t i = 0; i < std::size(kGrammarRuleNames); ++i) {
      if (kGrammarRuleNames[i] == name) return static_cast<uint8_t>(kWordClassCount + i);
    }
    notAGrammarRuleName();
    return 0;
  }

  uint8_t id_;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_RULE_NAME_H_
