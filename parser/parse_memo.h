// The memo of the grammar: for each construct tried more than once at one place, the result it
// had there (the node it built and where it ended, or that it failed). It serves one statement
// at a time: starting a statement takes a new epoch instead of clearing the table, so the table
// is as large as the longest statement and costs nothing to reset.
#ifndef VIN_PARSER_PARSE_MEMO_H_
#define VIN_PARSER_PARSE_MEMO_H_

#include <cstddef>
#include <cstdint>
#include <vector>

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
  struct Entry {
    int32_t node;  // the node the construct left on the stack, -1 for none
    int32_t end;   // the token after it, -1 when it failed
    uint32_t epoch;
  };

  // Forgets every result: a statement begins at token `base`.
  void begin(int base) {
    ++epoch_;
    base_ = base;
  }

  // The result of rule `r` at token `pos` in this statement, or null when it was not tried.
  const Entry* find(int pos, MemoRule r) {
    size_t key = keyOf(pos, r);
    if (key >= entries_.size()) entries_.resize(key + kRules * 16, Entry{-1, -2, 0});
    const Entry& e = entries_[key];
    return e.epoch == epoch_ ? &e : nullptr;
  }

  // Keeps a result; find() must have been asked for the same place first.
  void store(int pos, MemoRule r, int32_t node, int32_t end) {
    entries_[keyOf(pos, r)] = Entry{node, end, epoch_};
  }

 private:
  static constexpr size_t kRules = static_cast<size_t>(MemoRule::Count);

  size_t keyOf(int pos, MemoRule r) const {
    return static_cast<size_t>(pos - base_) * kRules + static_cast<size_t>(r);
  }

  std::vector<Entry> entries_;
  uint32_t epoch_ = 0;
  int base_ = 0;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_PARSE_MEMO_H_
