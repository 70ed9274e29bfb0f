// The grammar of the language as a recursive-descent parser: one function per construct, each
// with the rule it implements above it. Alternatives are tried in order and a failing path
// backtracks into the next; the constructs that are tried more than once at one place remember
// their result (for the current statement only), so the time stays linear in the text.
#ifndef VIN_PARSER_GRAMMAR_PARSER_H_
#define VIN_PARSER_GRAMMAR_PARSER_H_

#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "parser/list_builder.h"
#include "parser/parse_memo.h"
#include "parser/parse_tree.h"
#include "parser/token_stream.h"

namespace vin::parser {

struct ParseOptions {
  bool restoreTerminators = false;  // write the elided terminators as restored leaves
};

struct ParseMessage {
  TextPosition where;
  std::string text;  // one line, without its line end
};

struct ParseResult {
  std::vector<ParseMessage> messages;  // in text order
  bool ok = true;                      // everything parsed, no error reported
};

// Whether a word of this class opens a level of nesting (see kMaxNestingLevels). A table: it is
// asked at every construct the parser enters.
inline constexpr auto kOpensLevel = [] {
  std::array<bool, kWordClassCount> opens{};
  for (WordClass c :
       {WordClass::LU,   WordClass::LOhU, WordClass::LE,   WordClass::LA,   WordClass::KE,
        WordClass::NU,   WordClass::NOI,  WordClass::GOI,  WordClass::TO,   WordClass::TUhE,
        WordClass::VEI,  WordClass::PEhO, WordClass::NUhI, WordClass::SEI,  WordClass::SOI,
        WordClass::BE,   WordClass::BEI,  WordClass::ME,   WordClass::LI,   WordClass::LAhE,
        WordClass::NAhE, WordClass::GA,   WordClass::GUhA, WordClass::GI,   WordClass::BO,
        WordClass::CO,   WordClass::SE,   WordClass::JAI,  WordClass::NIhE, WordClass::MOhE,
        WordClass::NAhU, WordClass::XI,   WordClass::COI,  WordClass::DOI,  WordClass::BIhE,
        WordClass::KUhE}) {
    opens[static_cast<size_t>(c)] = true;
  }
  return opens;
}();
inline bool opensLevel(WordClass c) { return kOpensLevel[static_cast<size_t>(c)]; }

// Parses the whole text, handing the finished tree to `builder` statement by statement.
ParseResult parseText(const TokenStream& tokens, const ParseOptions& options, TreeBuilder* builder);

// The deepest nesting the parser follows before it reports "nesting deeper than ... levels". A
// level is opened by a word that begins a construct nested in the one it stands in (lu, ke, le,
// nu, noi, be, bei, to, bo, se, ...; see opensLevel), so a text of N words nests at most N deep.
constexpr int kMaxNestingLevels = 20000;
// Between two levels the grammar descends through some tens of constructs (a sentence, its bridi
// tail, term, sumti, sumti-1 ... sumti-6); this bound on the calls themselves keeps the machine
// stack safe whatever path the grammar takes.
constexpr int kMaxCallDepth = 40 * kMaxNestingLevels;
// The stack the parse runs on: kMaxCallDepth calls of the largest construct function, with room
// for the sanitizers' larger frames. Only the part a text uses is ever touched.
constexpr size_t kParserStackBytes = size_t{1} << 30;
// When no thread with that stack can be made: what fits in the 8 MB a process usually gets.
constexpr int kSmallStackCallDepth = 12000;

// How many statements after a failing one are tried on their own before the failure is taken
// as one stretch up to the farthest word its parse reached (see failingStretchEnd()).
constexpr int kStretchProbes = 64;

// Minimal recovery of a failing statement: it is parsed again with a few words left out, the
// words nearest the place where the parse stopped, at most kLeftOutWords in a row, in at most
// kLeftOutStretches places, in no more than kRecoveryTries parses and kRecoveryWords words
// parsed again. So a failing sentence costs a fixed number of parses of itself, a long statement
// (a quotation left open, lines run together) no more than that many words, and the time stays
// linear in the text.
constexpr int kLeftOutWords = 3;
constexpr int kLeftOutStretches = 6;
constexpr int kRecoveryTries = 64;
constexpr int kRecoveryWords = 4096;

// How many of a sentence's terms may be given back to its bridi tail (see sentence()).
constexpr size_t kTermsGivenBack = 2;

class GrammarParser {
 public:
  GrammarParser(const TokenStream& tokens, const ParseOptions& options, ParseTree* scratch,
                TreeBuilder* builder);

  // The top level: the whole text with error recovery; builds the final tree.
  void parseAll(ParseResult* result);
  // For a parse that runs on the ordinary stack of the process: a bound on the calls that fits
  // in it (deeper text is reported as nested too deep).
  void useSmallStack() { maxCallDepth_ = kSmallStackCallDepth; }

 private:
  // Token API
  WordClass cur() const { return toks_[pos_].cls; }
  bool is(WordClass c) {
    if (toks_[pos_].cls == c) return true;
    noteExpected(c);
    return false;
  }
  void noteExpected(WordClass c);
  bool isAt(int at, WordClass c) const { return toks_[at].cls == c; }
  bool take(WordClass c) {
    if (!is(c)) return false;
    pushLeafFor(pos_);
    ++pos_;
    if (!leftOut_.empty()) stepOverLeftOut();
    return true;
  }
  bool takeFree(WordClass c);
  void takeTerminator(WordClass c, bool free);
  void frees();
  // `ok`, then the terminator (written or restored): the /X/ after a construct.
  bool closedBy(bool ok, WordClass c, bool withFree) {
    if (ok) takeTerminator(c, withFree);
    return ok;
  }
  // `ok`, then the free modifiers after it: the # after a construct.
  bool freesAfter(bool ok) {
    if (ok) frees();
    return ok;
  }
  // [stag] X #: a connective's tense before BO or KE.
  bool taggedWord(WordClass c) {
    attempt([&] { return stag(); });
    return takeFree(c);
  }
  void pushLeafFor(int tokenIndex);
  void pushRestored(WordClass c);
  int mark() const { return static_cast<int>(stack_.size()); }
  void reset(int m, int p) {
    stack_.resize(static_cast<size_t>(m));
    pos_ = p;
  }
  // Wraps stack_[m..] into a node of the rule (nothing when empty).
  void node(RuleName rule, int m);
  // As node(), but leaves a lone child as it is.
  void fold(RuleName rule, int m);
  // The token after the construct at `start` that left `node` (see memo()).
  int endOf(NodeRef node, int start) const {
    if (node == kNoNode || isRestoredLeaf(node)) return start;
    if (isWordLeaf(node)) {
      // The words left out after the word are stepped over with it (see take()).
      int end = start + 1;
      for (const LeftOut& s : leftOut_) {
        if (s.first == end) end = s.end;
      }
      return end;
    }
    uint32_t span = scratch_->span(node);
    return span < ParseTree::kSpanLimit ? start + static_cast<int>(span) : longSpans_.at(node);
  }
  void keepEnd(NodeRef node, int start, int end) {
    if (!isInner(node)) return;
    uint32_t span = static_cast<uint32_t>(end - start);
    if (span < ParseTree::kSpanLimit)
      scratch_->setSpan(node, span);
    else
      keepLongSpan(node, end);
  }
  void keepLongSpan(NodeRef node, int end);
  template <class F>
  bool memo(MemoRule r, F&& f);
  bool enter(bool* opened) {
    *opened = false;
    if (tooDeep_) return false;
    if (depth_ >= maxCallDepth_) return nestedTooDeep();
    if (pos_ > 0 && (levelStarts_.empty() || levelStarts_.back() != pos_) &&
        opensLevelBefore(pos_)) {
      if (levelStarts_.size() >= static_cast<size_t>(kMaxNestingLevels)) return nestedTooDeep();
      levelStarts_.push_back(pos_);
      *opened = true;
    }
    ++depth_;
    return true;
  }
  void leave(bool opened) {
    --depth_;
    if (opened) levelStarts_.pop_back();
  }
  bool nestedTooDeep();
  bool opensLevelBefore(int at) const {
    int b = leftOut_.empty() ? at - 1 : tokenBefore(at);
    return b >= 0 && opensLevel(toks_[b].cls);
  }
  // Bounds the nesting depth for the construct function it is declared in.
  struct DepthScope {
    GrammarParser* parser;
    bool opened;
    bool ok;
    explicit DepthScope(GrammarParser* p) : parser(p), ok(p->enter(&opened)) {}
    ~DepthScope() {
      if (ok) parser->leave(opened);
    }
  };
  // Tries f; on failure puts the position and the node stack back. Always true when f is.
  template <class F>
  bool attempt(F&& f) {
    int m = mark();
    int p = pos_;
    if (f()) return true;
    reset(m, p);
    return false;
  }
  // Whether f succeeds here, leaving no trace: position, node stack and the record of what was
  // expected farthest are put back, so a look-ahead never changes a message.
  template <class F>
  bool probe(F&& f) {
    int m = mark();
    int p = pos_;
    int far = farPos_;
    auto expected = expected_;
    bool yes = f();
    reset(m, p);
    farPos_ = far;
    expected_ = expected;
    return yes;
  }

  // Grammar constructs
  bool text1();
  bool paragraph();
  bool statement();
  bool statement1();
  bool statement2();
  bool statement3();
  bool fragment();
  bool prenex();
  bool sentence();
  bool subsentence();
  bool bridiTail();
  bool bridiTail1();
  bool bridiTail2();
  bool bridiTail3();
  bool gekSentence();
  bool tailTerms();
  bool terms();
  bool terms1();
  bool terms2();
  bool term();
  bool termset();
  bool sumti();
  bool sumti1();
  bool sumti2();
  bool sumti3();
  bool sumti4();
  bool sumti5();
  bool sumti6();
  bool sumtiTail();
  bool sumtiTail1();
  bool relativeClauses();
  bool relativeClause();
  bool selbri();
  bool selbri1();
  bool selbri2(bool afterCo = false);
  bool selbri3();
  bool selbri4();
  bool selbri5();
  bool selbri6();
  bool tanruUnit();
  bool tanruUnit1();
  bool tanruUnit2();
  bool linkargs();
  bool links();
  bool quantifier();
  bool mex();
  bool mex1();
  bool mex2();
  bool rpExpression();
  bool operatorRule();
  bool operator1();
  bool operator2();
  bool mexOperator();
  bool operand();
  bool operand1();
  bool operand2();
  bool operand3();
  bool number();
  bool lerfuString();
  bool lerfuWord();
  bool ek();
  bool gihek();
  bool jek();
  bool negatableConnective(WordClass core, RuleName rule);
  bool joik();
  bool interval();
  bool joikEk();
  bool joikJek();
  bool gek();
  bool guhek();
  bool gik();
  bool tag();
  bool stag();
  bool tenseModal();
  bool simpleTenseModal();
  bool time();
  bool timeOffset();
  bool space();
  bool spaceOffset();
  bool spaceInterval();
  bool spaceIntProps();
  bool intervalProperty();
  bool free();
  bool vocative();
  bool indicators();
  bool indicator();
  bool textNested();
  void textOpening();
  bool leadingSeparators();
  void paragraphSeparators();

  // Recovery: the tokens [first, end) of a stretch the grammar steps over.
  struct LeftOut {
    int first;
    int end;
  };
  void stepOverLeftOut();
  int tokenBefore(int at) const;
  bool statementAt(int start);
  bool recoverStatement(int start, ParseResult* result);
  bool placeLeftOut(const LeftOut& stretch);
  bool absorbedBefore(int start);
  bool takeConnective();

  // Top level
  void beginStatement();
  void keepStack(ListBuilder* into);
  void reportFailure(ParseResult* result, int from);
  bool atParagraphSeparator() const { return cur() == WordClass::I || cur() == WordClass::NIhO; }
  int nextSeparator(int from) const;
  bool parsesAfter(int at, int* far);
  int failingStretchEnd(int start, int far);
  std::string expectedText() const;

  const TokenStream& ts_;
  const std::vector<Token>& toks_;
  ParseOptions opt_;
  ParseTree* scratch_;
  TreeBuilder* builder_;
  std::vector<NodeRef> stack_;
  int pos_ = 0;
  int depth_ = 0;
  bool tooDeep_ = false;
  int tooDeepAt_ = 0;
  int maxCallDepth_ = kMaxCallDepth;
  // Set while a failed top-level statement is tried again without ".i je" and ".i bo".
  bool noSentenceJoins_ = false;
  bool sentenceJoinsAllowed() const { return !noSentenceJoins_ || !levelStarts_.empty(); }
  // The word each open level begins at, outermost first.
  std::vector<int> levelStarts_;
  std::string tooDeepDetail_;  // the limit and what is open, for the message
  ParseMemo memo_;
  // Where the constructs whose spans do not fit in their node's header ended (by node).
  std::unordered_map<NodeRef, int> longSpans_;
  // The farthest token a terminal was looked for at, and the classes looked for there.
  int farPos_ = -1;
  int lastReportedAt_ = -1;  // the word of the last grammar message
  std::bitset<kWordClassCount> expected_;
  // The stretches left out while a failing statement is recovered, in text order (else empty).
  std::vector<LeftOut> leftOut_;
};

// A memoised construct leaves one item on the stack or none, and it took tokens only if it left
// one (every token taken leaves a leaf). So where it ended follows from what it left: nothing or
// a restored terminator took no token, a word leaf took its own token (and the left-out words right
// after it, in recovery), and an inner node keeps the number of tokens in its header (keepEnd()).
template <class F>
bool GrammarParser::memo(MemoRule r, F&& f) {
  int at = pos_;
  NodeRef found = kNoNode;
  switch (memo_.find(at, r, &found)) {
    case ParseMemo::Seen::Failed:
      return false;
    case ParseMemo::Seen::Parsed:
      if (found != kNoNode) stack_.push_back(found);
      pos_ = endOf(found, at);
      return true;
    case ParseMemo::Seen::No:
      break;
  }
  int m = mark();
  bool ok = f();
  if (!ok) reset(m, at);
  if (tooDeep_) return false;
  if (ok) {
    NodeRef left = mark() > m ? stack_.back() : kNoNode;
    keepEnd(left, at, pos_);
#ifdef VIN_PARSER_CHECK_MEMO
    // The sanitizer and fuzz builds prove that a remembered result puts the parse where the
    // construct itself did.
    if (endOf(left, at) != pos_ || mark() > m + 1) std::abort();
#endif
    memo_.storeParsed(at, r, left);
  } else {
    memo_.storeFailed(at, r);
  }
  return ok;
}

}  // namespace vin::parser

#endif  // VIN_PARSER_GRAMMAR_PARSER_H_
