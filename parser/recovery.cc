// Minimal recovery of a failing statement: the fewest words near the place where its parse
// stopped are left out, so that the rest of the sentence keeps its structure and its places.
// The left-out words stay in the tree where they stand, as an "unparsed" node inside the
// statement (a failed stretch, by contrast, is an "unparsed" node of the paragraph itself).
#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parser/grammar_parser.h"

namespace vin::parser {

namespace {

constexpr RuleName kUnparsed = "unparsed";

}  // namespace

void GrammarParser::stepOverLeftOut() {
  for (const LeftOut& s : leftOut_) {
    if (s.first == pos_) pos_ = s.end;
  }
}

// The token the grammar read last before `at`, left-out words not counted (-1 for none).
int GrammarParser::tokenBefore(int at) const {
  int b = at - 1;
  for (auto s = leftOut_.rbegin(); s != leftOut_.rend(); ++s) {
    if (b >= s->first && b < s->end) b = s->first - 1;
  }
  return b;
}

// A statement or fragment from `start` up to a separator, as the top level reads it; the
// left-out words are stepped over.
bool GrammarParser::statementAt(int start) {
  pos_ = start;
  beginStatement();
  if (!leftOut_.empty()) stepOverLeftOut();
  int begin = pos_;
  farPos_ = -1;
  expected_.reset();
  auto atSeparator = [&] { return atParagraphSeparator() || cur() == WordClass::End; };
  if (statement() && atSeparator()) return true;
  if (tooDeep_) return false;
  reset(0, begin);
  return fragment() && atSeparator();
}

// The separators and the end of the text are never left out: they bound the statement.
bool GrammarParser::recoverStatement(int start, ParseResult* result) {
  const int far0 = farPos_;
  const auto expected0 = expected_;
  struct Chosen {
    LeftOut stretch;
    std::bitset<kWordClassCount> expected;  // what the parse wanted where it stopped
  };
  std::vector<Chosen> chosen;
  auto giveUp = [&] {
    leftOut_.clear();
    pos_ = start;
    beginStatement();
    farPos_ = far0;
    expected_ = expected0;
    return false;
  };
  auto allowed = [&](LeftOut c) {
    if (c.first < start || (!chosen.empty() && c.first < chosen.back().stretch.end)) return false;
    // Stretches that touch read as one, which is no longer than one stretch may be.
    int runStart = c.first;
    for (auto k = chosen.rbegin(); k != chosen.rend() && k->stretch.end == runStart; ++k)
      runStart = k->stretch.first;
    if (c.end - runStart > kLeftOutWords) return false;
    for (int k = c.first; k < c.end; ++k) {
      WordClass w = toks_[k].cls;
      if (w == WordClass::End || w == WordClass::I || w == WordClass::NIhO) return false;
    }
    return true;
  };
  int far = far0;
  auto expected = expected0;
  int tries = 0;
  int64_t work = 0;  // words parsed again so far
  bool parsed = false;
  while (!parsed) {
    if (chosen.size() == static_cast<size_t>(kLeftOutStretches)) return giveUp();
    // Windows over the word where the parse stopped, or just before it; the shorter first, and
    // of one length the later first.
    LeftOut best{-1, -1};
    int bestFar = far;
    std::bitset<kWordClassCount> bestExpected;
    for (int len = 1; len <= kLeftOutWords && !parsed; ++len) {
      for (int back = 0; back <= std::max(len, 2) && !parsed; ++back) {
        LeftOut c{far - back, far - back + len};
        if (!allowed(c)) continue;
        if (tries++ == kRecoveryTries || work >= kRecoveryWords) return giveUp();
        leftOut_.clear();
        for (const Chosen& k : chosen) leftOut_.push_back(k.stretch);
        leftOut_.push_back(c);
        bool ok = statementAt(start);
        work += std::max(farPos_, pos_) - start + 1;
        if (ok && c.end <= pos_ && !absorbedBefore(start)) {
          chosen.push_back({c, expected});
          parsed = true;
        } else if (tooDeep_) {
          return giveUp();
        } else if (farPos_ > bestFar) {
          best = c;
          bestFar = farPos_;
          bestExpected = expected_;
        }
      }
    }
    if (parsed) break;
    if (best.first < 0) return giveUp();
    chosen.push_back({best, expected});
    far = bestFar;
    expected = bestExpected;
  }
  // Stretches that touch are one stretch, with the message of the first.
  std::vector<Chosen> merged;
  for (const Chosen& k : chosen) {
    if (!merged.empty() && merged.back().stretch.end == k.stretch.first)
      merged.back().stretch.end = k.stretch.end;
    else
      merged.push_back(k);
  }
  int end = pos_;
  leftOut_.clear();
  for (const Chosen& k : merged) {
    if (!placeLeftOut(k.stretch)) return giveUp();
  }
  pos_ = end;
  for (const Chosen& k : merged) {
    result->ok = false;
    int first = k.stretch.first;
    // A word the splitter or the token stage has reported is not reported again.
    bool allReported = true;
    std::string words;
    for (int t = first; t < k.stretch.end; ++t) {
      allReported = allReported && toks_[t].reported;
      if (t > first) words += ' ';
      words += ts_.wordOf(toks_[t]);
    }
    if (allReported) continue;
    expected_ = k.expected;
    TextPosition where = ts_.whereOf(ts_.parts[toks_[first].mainPart]);
    result->messages.push_back(
        {where, formatLeftOut(where, words, k.stretch.end - first, expectedText())});
    lastReportedAt_ = first;
  }
  return true;
}

// Words left out at the very start of a statement must not leave words that the separator
// before it would have taken (free modifiers, indicators, a connective): the parse would no
// longer be the parse of the text without them.
bool GrammarParser::absorbedBefore(int start) {
  if (leftOut_.empty() || leftOut_.front().first != start) return false;
  // After anything but a bare separator (a free modifier that ended there, say) the construct
  // before could go on into the words after the stretch.
  WordClass before = start > 0 ? toks_[start - 1].cls : WordClass::End;
  if (start > 0 && before != WordClass::I && before != WordClass::NIhO) return true;
  int end = pos_;
  bool absorbed = probe([&] {
    pos_ = start;
    stepOverLeftOut();
    return free() || indicators() || (before != WordClass::NIhO && takeConnective()) ||
           (start == 0 && (is(WordClass::NAI) || is(WordClass::CMENE)));
  });
  pos_ = end;
  return absorbed;
}

// Puts the stretch into the statement's tree where its words stand: inside the lowest node that
// holds words on both sides of it, between the children before and after it. False when that
// node has no room for another child.
bool GrammarParser::placeLeftOut(const LeftOut& stretch) {
  if (stack_.size() != 1 || !isInner(stack_.back())) return false;
  NodeRef root = stack_.back();
  int m = mark();
  for (int t = stretch.first; t < stretch.end; ++t) pushLeafFor(t);
  node(kUnparsed, m);
  NodeRef leftOut = stack_.back();
  stack_.pop_back();

  ParseTree& t = *scratch_;
  // Every node's first and last word (by part), from one walk over the statement's tree; a
  // restored terminator has none. The statement is short: recovery parses few words.
  std::vector<int64_t> lo(t.cells.size(), INT64_MAX), hi(t.cells.size(), -1);
  auto bounds = [&](NodeRef c) -> std::pair<int64_t, int64_t> {
    if (isWordLeaf(c)) return {leafPart(c), leafPart(c)};
    if (isRestoredLeaf(c)) return {INT64_MAX, -1};
    return {lo[c], hi[c]};
  };
  struct Frame {
    NodeRef node;
    uint32_t next;
  };
  std::vector<Frame> work{{root, 0}};
  while (!work.empty()) {
    NodeRef n = work.back().node;
    uint32_t k = work.back().next;
    if (k < t.childCount(n)) {
      ++work.back().next;
      NodeRef c = t.children(n)[k];
      if (isInner(c)) work.push_back({c, 0});
      continue;
    }
    for (uint32_t j = 0; j < t.childCount(n); ++j) {
      auto [l, h] = bounds(t.children(n)[j]);
      lo[n] = std::min(lo[n], l);
      hi[n] = std::max(hi[n], h);
    }
    work.pop_back();
  }
  const int64_t gap = toks_[stretch.first].firstPart;
  NodeRef n = root;
  NodeRef parent = kNoNode;  // and the place of n among its children
  uint32_t place = 0;
  for (;;) {
    uint32_t count = t.childCount(n);
    NodeRef inner = kNoNode;
    uint32_t innerPlace = 0;
    uint32_t at = 0;
    for (uint32_t k = 0; k < count; ++k) {
      auto [l, h] = bounds(t.children(n)[k]);
      if (l < gap && h > gap) {
        inner = t.children(n)[k];
        innerPlace = k;
      }
      if (h >= 0 && h < gap) at = k + 1;
    }
    if (inner != kNoNode) {
      parent = n;
      place = innerPlace;
      n = inner;
      continue;
    }
    if (count >= static_cast<uint32_t>(kMaxChildren)) return false;
    // A node's children lie after its header, so the node is made again with one more.
    NodeRef kids[kMaxChildren];
    uint32_t w = 0;
    for (uint32_t k = 0; k < count; ++k) {
      if (k == at) kids[w++] = leftOut;
      kids[w++] = t.children(n)[k];
    }
    if (at == count) kids[w++] = leftOut;
    NodeRef made = t.addNode(t.rule(n), kids, w);
    if (parent == kNoNode)
      stack_.back() = made;
    else
      t.setChild(parent, place, made);
    return true;
  }
}

// After a failed statement, the connective of a sentence joined to it (.i je, .i ba bo) is
// read with its separator, so that the sentence is parsed on its own.
bool GrammarParser::takeConnective() {
  return attempt([&] { return joikJek(); }) || attempt([&] {
           attempt([&] { return jek() || joik(); });
           return taggedWord(WordClass::BO);
         });
}

}  // namespace vin::parser
