// The memo of the grammar: for each construct tried more than once at one place, the result it
// had there (the node it built, or that it failed). It serves one statement at a time, and a
// statement may be the whole text (a quotation whose end is left out runs to the end), so it
// keeps little per token: which constructs failed and which parsed there, as two bit sets, and
// for those that parsed their nodes in a short list. Where a construct ended follows from its
// node (see GrammarParser::memo).
#ifndef VIN_PARSER_PARSE_MEMO_H_
#define VIN_PARSER_PARSE_MEMO_H_

#include <cstddef>
#include <cstdint>

#include "parser/chunked_array.h"
#include "parser/parse_tree.h"

namespace vin::parser {

enum class MemoRule : uint8_t {
  Sumti,
  Sumti6,
  Selbri,
  Selbri3,
  Selbri6,
  TanruUnit2,
  Term,
  Terms,
  BridiTail,
  BridiTail2,
  Subsentence,
  Sentence,
  Tag,
  Stag,
  Quantifier,
  Mex,
  Operand,
  Operator,
  Free,
  RelativeClauses,
  Statement,
  Statement2,
  Text1,
  Count
};

class ParseMemo {
 public:
  enum class Seen : uint8_t { No, Failed, Parsed };

  // Forgets every result: a statement begins at token `base`.
  void begin(int base) {
    base_ = base;
    slots_.clear();
    answers_.clear();
    answers_.push_back({kNoNode, 0});  // answer 0 ends every list
  }

  // What rule `r` gave at token `pos` in this statement; when it parsed, *node is the node it
  // left (kNoNode for none).
  Seen find(int pos, MemoRule r, NodeRef* node) const {
    size_t k = static_cast<size_t>(pos - base_);
    if (k >= slots_.size()) return Seen::No;
    const Slot& s = slots_[k];
    uint32_t bit = bitOf(r);
    if (s.failed & bit) return Seen::Failed;
    if (!(s.parsed & bit)) return Seen::No;
    uint32_t a = s.first;
    for (uint32_t below = s.parsed & (bit - 1); below != 0; below &= below - 1)
      a = answers_[a].next;
    *node = answers_[a].node;
    return Seen::Parsed;
  }

  void storeFailed(int pos, MemoRule r) {
    Slot& s = slotAt(pos);
    uint32_t bit = bitOf(r);
    if (s.parsed & bit) {
      uint32_t* link = linkTo(s, bit);
      *link = answers_[*link].next;
      s.parsed &= ~bit;
    }
    s.failed |= bit;
  }

  void storeParsed(int pos, MemoRule r, NodeRef node) {
    Slot& s = slotAt(pos);
    uint32_t bit = bitOf(r);
    uint32_t* link = linkTo(s, bit);
    if (s.parsed & bit) {
      answers_[*link].node = node;
      return;
    }
    uint32_t a = static_cast<uint32_t>(answers_.size());
    answers_.push_back({node, *link});
    *link = a;
    s.parsed |= bit;
    s.failed &= ~bit;
  }

 private:
  static_assert(static_cast<size_t>(MemoRule::Count) <= 32, "a token's results are 32-bit sets");

  // The answers of a token are listed in the order of their rules, so that the rules below a
  // rule in `parsed` count the steps to its answer.
  struct Slot {
    uint32_t failed;
    uint32_t parsed;
    uint32_t first;
  };
  struct Answer {
    NodeRef node;
    uint32_t next;
  };

  static uint32_t bitOf(MemoRule r) { return 1u << static_cast<unsigned>(r); }

  Slot& slotAt(int pos) {
    size_t k = static_cast<size_t>(pos - base_);
    if (k >= slots_.size()) slots_.growTo(k + 1);
    return slots_[k];
  }

  // The link that leads to the answer of `bit` (or to where it would go).
  uint32_t* linkTo(Slot& s, uint32_t bit) {
    uint32_t* link = &s.first;
    for (uint32_t below = s.parsed & (bit - 1); below != 0; below &= below - 1)
      link = &answers_[*link].next;
    return link;
  }

  ChunkedArray<Slot, 12> slots_;      // by token, from the statement's first
  ChunkedArray<Answer, 13> answers_;  // the nodes of the constructs that parsed
  int base_ = 0;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_PARSE_MEMO_H_
