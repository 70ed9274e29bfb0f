// The memo against a plain map of the same answers: stores and overwrites in every order of rules
// and places, and a new statement forgetting them all.
#include "parser/parse_memo.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <utility>

namespace vin::parser {

namespace {

constexpr int kRules = static_cast<int>(MemoRule::Count);

// By token and rule: the node that parsed there, or nothing for a failure.
using Model = std::map<std::pair<int, int>, std::optional<NodeRef>>;

void expectSame(const ParseMemo& memo, const Model& model, int base, int last) {
  for (int pos = base; pos <= last; ++pos) {
    for (int r = 0; r < kRules; ++r) {
      NodeRef node = 12345;
      ParseMemo::Seen seen = memo.find(pos, static_cast<MemoRule>(r), &node);
      auto it = model.find({pos, r});
      if (it == model.end()) {
        EXPECT_EQ(seen, ParseMemo::Seen::No) << "token " << pos << " rule " << r;
      } else if (!it->second) {
        EXPECT_EQ(seen, ParseMemo::Seen::Failed) << "token " << pos << " rule " << r;
      } else {
        EXPECT_EQ(seen, ParseMemo::Seen::Parsed) << "token " << pos << " rule " << r;
        EXPECT_EQ(node, *it->second) << "token " << pos << " rule " << r;
      }
    }
  }
}

TEST(ParseMemoTest, AnswersEveryRuleAtEveryTokenAsStored) {
  std::mt19937 random(7);
  ParseMemo memo;
  for (int statement = 0; statement < 3; ++statement) {
    // Later statements begin farther on and reuse what the first one grew.
    int base = statement * 100;
    memo.begin(base);
    Model model;
    expectSame(memo, model, base, base + 5);
    // Enough answers at a few tokens to fill their lists in random order, with overwrites both
    // ways (a construct that parsed stored again as failed, and the other way round).
    for (int k = 0; k < 20000; ++k) {
      int pos = base + static_cast<int>(random() % 40);
      int r = static_cast<int>(random() % kRules);
      if (random() % 3 == 0) {
        memo.storeFailed(pos, static_cast<MemoRule>(r));
        model[{pos, r}] = std::nullopt;
      } else {
        // Items of every kind: inner nodes, word leaves, restored leaves, none.
        NodeRef node = static_cast<NodeRef>(random());
        if (k % 7 == 0) node = restoredLeaf(WordClass::KU);
        if (k % 11 == 0) node = kNoNode;
        memo.storeParsed(pos, static_cast<MemoRule>(r), node);
        model[{pos, r}] = node;
      }
    }
    expectSame(memo, model, base, base + 45);
  }
}

TEST(ParseMemoTest, TokensFarApartAndBeforeTheStatementStayUnknown) {
  ParseMemo memo;
  memo.begin(10);
  memo.storeParsed(100000, MemoRule::Text1, 42);
  memo.storeFailed(10, MemoRule::Sumti);
  NodeRef node = kNoNode;
  EXPECT_EQ(memo.find(100000, MemoRule::Text1, &node), ParseMemo::Seen::Parsed);
  EXPECT_EQ(node, 42u);
  EXPECT_EQ(memo.find(99999, MemoRule::Text1, &node), ParseMemo::Seen::No);
  EXPECT_EQ(memo.find(100001, MemoRule::Text1, &node), ParseMemo::Seen::No);
  EXPECT_EQ(memo.find(10, MemoRule::Sumti, &node), ParseMemo::Seen::Failed);
  memo.begin(50000);
  EXPECT_EQ(memo.find(100000, MemoRule::Text1, &node), ParseMemo::Seen::No);
}

}  // namespace

}  // namespace vin::parser
