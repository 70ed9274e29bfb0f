// The parser's machinery: the token API, node building, memo, the top-level loop over the text
// with its recovery at sentence and paragraph separators, and the error messages.
#include "parser/grammar_parser.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "parser/deep_stack.h"

namespace vin::parser {

namespace {

constexpr RuleName kText = "text";
constexpr RuleName kParagraph = "paragraph";
constexpr RuleName kUnparsed = "unparsed";

bool isTerminatorClass(WordClass c) {
  switch (c) {
    case WordClass::BEhO:
    case WordClass::BOI:
    case WordClass::DOhU:
    case WordClass::FEhU:
    case WordClass::GEhU:
    case WordClass::KEI:
    case WordClass::KEhE:
    case WordClass::KU:
    case WordClass::KUhE:
    case WordClass::KUhO:
    case WordClass::LIhU:
    case WordClass::LOhO:
    case WordClass::LUhU:
    case WordClass::MEhU:
    case WordClass::NUhU:
    case WordClass::SEhU:
    case WordClass::TEhU:
    case WordClass::TOI:
    case WordClass::TUhU:
    case WordClass::VAU:
    case WordClass::VEhO:
    case WordClass::LEhU:
      return true;
    default:
      return false;
  }
}

struct RestoredWords {
  std::array<std::string, kWordClassCount> words;
  RestoredWords() {
    for (int i = 0; i < kWordClassCount; ++i) {
      std::string w(className(static_cast<WordClass>(i)));
      for (char& c : w) {
        if (c == 'h')
          c = '\'';
        else if (c >= 'a' && c <= 'z')
          c = static_cast<char>(c - 'a' + 'A');
      }
      words[i] = w;
    }
  }
};

// What an opening word opens, as the nesting message names it: the common ones by their kind,
// the others by the word itself ("the "be" opened at ...").
std::string openedConstruct(const Token& opener, std::string_view word) {
  switch (opener.cls) {
    case WordClass::LU:
    case WordClass::LOhU:
      return "quotation";
    case WordClass::LE:
    case WordClass::LA:
      return "description";
    case WordClass::KE:
      return "group";
    case WordClass::NU:
      return "abstraction";
    case WordClass::NOI:
    case WordClass::GOI:
      return "relative clause";
    case WordClass::TO:
      return "parenthesis";
    default:
      return "\"" + std::string(word) + "\"";
  }
}

}  // namespace

std::string_view restoredWord(WordClass cls) {
  static const RestoredWords table;
  return table.words[static_cast<int>(cls)];
}

ParseResult parseText(const TokenStream& tokens, const ParseOptions& options,
                      TreeBuilder* builder) {
  ParseResult result;
  ParseTree scratch;
  GrammarParser parser(tokens, options, &scratch, builder);
  std::function<void()> run = [&] { parser.parseAll(&result); };
  if (!runWithStack(kParserStackBytes, run)) {
    parser.useSmallStack();
    run();
  }
  return result;
}

GrammarParser::GrammarParser(const TokenStream& tokens, const ParseOptions& options,
                             ParseTree* scratch, TreeBuilder* builder)
    : ts_(tokens), toks_(tokens.tokens), opt_(options), scratch_(scratch), builder_(builder) {}

void GrammarParser::noteExpected(WordClass c) {
  if (pos_ >= farPos_) {
    if (pos_ > farPos_) {
      farPos_ = pos_;
      expected_.reset();
    }
    expected_.set(static_cast<size_t>(c));
  }
}

bool GrammarParser::takeFree(WordClass c) {
  if (!take(c)) return false;
  frees();
  return true;
}

// A terminator marked with # takes free modifiers after it whether it is written or restored
// ("xy. xi ky.": the subscript follows the elided BOI).
void GrammarParser::takeTerminator(WordClass c, bool withFree) {
  if (!take(c)) pushRestored(c);
  if (withFree) frees();
}

void GrammarParser::frees() {
  while (free()) {
  }
}

void GrammarParser::pushLeafFor(int tokenIndex) {
  const Token& t = toks_[tokenIndex];
  uint32_t count = ts_.partCount(static_cast<size_t>(tokenIndex));
  if (count == 1) {
    stack_.push_back(wordLeaf(t.firstPart));
    return;
  }
  int m = mark();
  for (uint32_t k = 0; k < count; ++k) stack_.push_back(wordLeaf(t.firstPart + k));
  node(RuleName::of(t.cls), m);
}

void GrammarParser::pushRestored(WordClass c) {
  if (!opt_.restoreTerminators) return;
  stack_.push_back(restoredLeaf(c));
}

void GrammarParser::node(RuleName rule, int m) {
  size_t count = stack_.size() - static_cast<size_t>(m);
  if (count == 0) return;
  ParseTree& t = *scratch_;
  // Over-long lists become inner nodes of the same rule, twenty consecutive children each.
  while (count > kMaxChildren) {
    size_t groups = 0;
    for (size_t g = 0; g < count; g += kMaxChildren) {
      size_t n = std::min<size_t>(kMaxChildren, count - g);
      stack_[m + groups++] = t.addNode(rule, stack_.data() + m + g, n);
    }
    stack_.resize(m + groups);
    count = groups;
  }
  NodeRef made = t.addNode(rule, stack_.data() + m, count);
  stack_.resize(static_cast<size_t>(m));
  stack_.push_back(made);
}

void GrammarParser::keepLongSpan(NodeRef node, int end) {
  scratch_->setSpan(node, ParseTree::kSpanLimit);
  longSpans_[node] = end;
}

void GrammarParser::fold(RuleName rule, int m) {
  if (stack_.size() - static_cast<size_t>(m) == 1) return;
  node(rule, m);
}

// Names the outermost construct still open by the word that opened it.
bool GrammarParser::nestedTooDeep() {
  tooDeep_ = true;
  tooDeepAt_ = pos_;
  tooDeepDetail_ = std::to_string(kMaxNestingLevels) + " levels";
  if (!levelStarts_.empty()) {
    const Token& opener = toks_[levelStarts_.front() - 1];
    TextPosition at = ts_.whereOf(ts_.parts[opener.mainPart]);
    const Token& found = toks_[pos_];
    TextPosition here =
        found.cls == WordClass::End ? ts_.endOfText : ts_.whereOf(ts_.parts[found.mainPart]);
    tooDeepDetail_ += " (the " + openedConstruct(opener, ts_.wordOf(opener)) + " opened at ";
    if (at.line != here.line) tooDeepDetail_ += "line " + std::to_string(at.line) + ", ";
    tooDeepDetail_ += "column " + std::to_string(at.column) + " is still open)";
  }
  return false;
}

void GrammarParser::beginStatement() {
  scratch_->clear();
  stack_.clear();
  memo_.begin(pos_);
  longSpans_.clear();
  depth_ = 0;
  tooDeep_ = false;
  levelStarts_.clear();
}

void GrammarParser::keepStack(ListBuilder* into) {
  for (NodeRef n : stack_) into->add(builder_->addSubtree(*scratch_, n));
  stack_.clear();
}

std::string GrammarParser::expectedText() const {
  std::vector<std::string> names;
  auto has = [&](WordClass c) { return expected_.test(static_cast<size_t>(c)); };
  if (has(WordClass::BRIVLA)) names.push_back("a predicate");
  if (has(WordClass::KOhA) || has(WordClass::LE) || has(WordClass::LA)) names.push_back("a sumti");
  for (int i = 0; i < kWordClassCount; ++i) {
    WordClass c = static_cast<WordClass>(i);
    if (has(c) && isTerminatorClass(c)) {
      std::string w(restoredWord(c));
      for (char& ch : w) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
      names.push_back("\"" + w + "\"");
    }
  }
  if (has(WordClass::I)) names.push_back("a sentence separator");
  if (names.empty()) {
    for (int i = 0; i < kWordClassCount && names.size() < 4; ++i) {
      if (has(static_cast<WordClass>(i)))
        names.push_back(std::string(className(static_cast<WordClass>(i))));
    }
  }
  if (names.empty()) names.push_back("the end of the sentence");
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += names[i];
  }
  return out;
}

void GrammarParser::reportFailure(ParseResult* result, int from) {
  result->ok = false;
  int at = tooDeep_ ? tooDeepAt_ : std::max(farPos_, from);
  const Token& t = toks_[at];
  if (t.reported && !tooDeep_) return;  // the token stage has reported this failure already
  // A failure that reaches into a later stretch is reported once, with the first.
  if (at == lastReportedAt_) return;
  lastReportedAt_ = at;
  TextPosition where = t.cls == WordClass::End ? ts_.endOfText : ts_.whereOf(ts_.parts[t.mainPart]);
  if (tooDeep_) {
    result->messages.push_back(
        {where, formatMessage(where, ts_.wordOf(t), MessageCode::NestingTooDeep, tooDeepDetail_)});
  } else {
    result->messages.push_back(
        {where, formatMessage(where, ts_.wordOf(t), MessageCode::Expected, expectedText())});
  }
}

// The next I or NIhO after the word at `from`, or the end of the text.
int GrammarParser::nextSeparator(int from) const {
  int at = from + 1;
  while (toks_[at].cls != WordClass::End && toks_[at].cls != WordClass::I &&
         toks_[at].cls != WordClass::NIhO)
    ++at;
  return at;
}

// Whether what follows the separators at `at` would be kept as parsed by the top level (a
// statement or fragment up to the next separator, or the statement before a failing join), as
// parseAll reads it; when not, *far is the farthest word that parse reached. Leaves the parser
// at the first word after the separators, in a fresh statement.
bool GrammarParser::parsesAfter(int at, int* far) {
  pos_ = at;
  beginStatement();
  while (cur() == WordClass::I || cur() == WordClass::NIhO) {
    if (take(WordClass::I))
      frees();
    else
      paragraphSeparators();
  }
  takeConnective();
  int start = pos_;
  if (cur() == WordClass::End) return true;
  farPos_ = -1;
  expected_.reset();
  auto atSeparator = [&] { return atParagraphSeparator() || cur() == WordClass::End; };
  if (statement() && atSeparator()) return true;
  if (!tooDeep_) {
    reset(0, start);
    if (fragment() && atSeparator()) return true;
  }
  *far = tooDeep_ ? std::max(tooDeepAt_, start) : farPos_;
  if (!tooDeep_) {
    // The sentence before a failing join is kept.
    int f = farPos_;
    reset(0, start);
    beginStatement();
    noSentenceJoins_ = true;
    bool head = statement() && cur() == WordClass::I && !tooDeep_;
    noSentenceJoins_ = false;
    farPos_ = f;
    if (head) return true;
  }
  pos_ = start;
  return false;
}

// Where the failing stretch that begins at `start`, whose parse reached the word `far`, ends.
// A statement after a separator before `far` is kept when it parses on its own, so a correct
// sentence never becomes unparsed text; when it fails too, and no farther than `far`, it is
// part of the same failure (a quoted text with its own .i, say) and joins the stretch, which
// then has one message.
int GrammarParser::failingStretchEnd(int start, int far) {
  int cut = nextSeparator(start);
  for (int tries = 0; cut < far && toks_[cut].cls != WordClass::End; ++tries) {
    if (tries == kStretchProbes) {
      // Beyond this many statements the failure is taken whole, which keeps time linear.
      while (cut < far) cut = nextSeparator(cut);
      break;
    }
    int theirFar = -1;
    if (parsesAfter(cut, &theirFar) || theirFar > far || tooDeep_) break;
    cut = nextSeparator(pos_ - 1);
  }
  return cut;
}

void GrammarParser::parseAll(ParseResult* result) {
  ListBuilder textKids(builder_, kText);
  ListBuilder paraKids(builder_, kParagraph);
  auto closeParagraph = [&]() {
    if (!paraKids.empty()) textKids.add(paraKids.finish());
  };
  auto keepStack = [&](ListBuilder& into) { this->keepStack(&into); };
  auto atSeparator = [&]() {
    WordClass c = cur();
    return c == WordClass::I || c == WordClass::NIhO || c == WordClass::End;
  };

  // The text's opening words, and the separators before its first paragraph (the paragraphs and
  // their separators are read by the loop below, one statement at a time).
  beginStatement();
  textOpening();
  leadingSeparators();
  keepStack(textKids);

  // paragraphs 4= paragraph [NIhO ... # paragraphs]
  // paragraph 10= (statement | fragment) [I # [statement | fragment]] ...
  while (cur() != WordClass::End) {
    beginStatement();
    if (is(WordClass::NIhO)) {
      closeParagraph();
      paragraphSeparators();
      keepStack(textKids);
      continue;
    }
    if (is(WordClass::I)) {
      take(WordClass::I);
      frees();
      // A sentence joined to one the statement could not take (a failed one, a fragment) is
      // read with its connective on its own.
      takeConnective();
      keepStack(paraKids);
      continue;
    }
    int start = pos_;
    farPos_ = -1;
    expected_.reset();
    bool ok = statement() && atSeparator();
    if (!ok && !tooDeep_) {
      reset(0, start);
      ok = fragment() && atSeparator();
    }
    if (ok && !tooDeep_) {
      keepStack(paraKids);
      continue;
    }
    if (!tooDeep_ && recoverStatement(start, result)) {
      keepStack(paraKids);
      continue;
    }
    // Recovery. A correct statement before a failing ".i je" or ".i bo" continuation keeps its
    // parse: the statement is tried again without sentence connections (in a memo epoch of its
    // own, as its results differ), and the failing stretch is then the continuation alone, from
    // its connective on, its error found by parsing it alone.
    int far = farPos_;
    auto expected = expected_;
    if (!tooDeep_) {
      pos_ = start;
      beginStatement();
      noSentenceJoins_ = true;
      bool head = statement() && cur() == WordClass::I && !tooDeep_;
      noSentenceJoins_ = false;
      if (head) {
        keepStack(paraKids);
        beginStatement();
        take(WordClass::I);
        frees();
        keepStack(paraKids);
        beginStatement();
        start = pos_;
        farPos_ = -1;
        expected_.reset();
        attempt([&] { return joikJek(); }) || attempt([&] {
          attempt([&] { return jek() || joik(); });
          return taggedWord(WordClass::BO);
        });
        bool restOk = statement() && atSeparator();
        far = restOk ? start : farPos_;
        expected = expected_;
      }
    }
    farPos_ = far;
    expected_ = expected;
    reportFailure(result, start);
    int stop = tooDeep_ ? std::max(tooDeepAt_, start) : failingStretchEnd(start, far);
    pos_ = start;
    beginStatement();
    int m = mark();
    do {
      pushLeafFor(pos_);
      ++pos_;
    } while (cur() != WordClass::End && !(pos_ >= stop && atParagraphSeparator()));
    node(kUnparsed, m);
    keepStack(paraKids);
  }
  closeParagraph();
  if (ts_.fahoPart >= 0) {
    textKids.add(builder_->addSubtree(*scratch_, wordLeaf(static_cast<uint32_t>(ts_.fahoPart))));
  }
  builder_->finish(textKids.finish());
  for (const Diagnostic& d : ts_.diagnostics) {
    if (isError(d.code)) result->ok = false;
    result->messages.push_back({d.where, formatMessage(d.where, d.word, d.code, d.detail)});
  }
  std::stable_sort(result->messages.begin(), result->messages.end(),
                   [](const ParseMessage& a, const ParseMessage& b) {
                     return a.where.line != b.where.line ? a.where.line < b.where.line
                                                         : a.where.column < b.where.column;
                   });
}

}  // namespace vin::parser
