// The parser's machinery: the token API, node building, memo, the top-level loop over the text
// with its recovery at sentence and paragraph separators, and the error messages.
#include "grammar_parser.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::string_view kText = "text";
constexpr std::string_view kParagraph = "paragraph";
constexpr std::string_view kUnparsed = "unparsed";

bool isTerminatorClass(WordClass c) {
  switch (c) {
    case WordClass::BEhO: case WordClass::BOI: case WordClass::DOhU: case WordClass::FEhU:
    case WordClass::GEhU: case WordClass::KEI: case WordClass::KEhE: case WordClass::KU:
    case WordClass::KUhE: case WordClass::KUhO: case WordClass::LIhU: case WordClass::LOhO:
    case WordClass::LUhU: case WordClass::MEhU: case WordClass::NUhU: case WordClass::SEhU:
    case WordClass::TEhU: case WordClass::TOI: case WordClass::TUhU: case WordClass::VAU:
    case WordClass::VEhO: case WordClass::LEhU:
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
        if (c == 'h') c = '\'';
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      words[i] = w;
    }
  }
};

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
  parser.parseAll(&result);
  return result;
}

GrammarParser::GrammarParser(const TokenStream& tokens, const ParseOptions& options,
                             ParseTree* scratch, TreeBuilder* builder)
    : ts_(tokens), toks_(tokens.tokens), opt_(options), scratch_(scratch), builder_(builder) {}

// The children of a node that may grow without bound (a paragraph's statements, a text's
// paragraphs), gathered as they are finished: every twenty of them go into an inner node of the
// same rule, and every twenty of those into another, so no node gets more than twenty.
class ListBuilder {
 public:
  ListBuilder(TreeBuilder* builder, std::string_view rule) : builder_(builder), rule_(rule) {}

  bool empty() const { return levels_.empty(); }

  void add(int32_t handle) {
    size_t level = 0;
    while (true) {
      if (levels_.size() <= level) levels_.emplace_back();
      levels_[level].push_back(handle);
      if (levels_[level].size() < static_cast<size_t>(kMaxChildren)) return;
      handle = builder_->addNode(rule_, levels_[level].data(), levels_[level].size());
      levels_[level].clear();
      ++level;
    }
  }

  // The node over everything added; the builder is empty afterwards.
  int32_t finish() {
    int32_t result = -1;
    for (size_t level = 0; result < 0; ++level) {
      if (level >= levels_.size()) {
        result = builder_->addNode(rule_, nullptr, 0);
        break;
      }
      bool higher = false;
      for (size_t k = level + 1; k < levels_.size(); ++k) higher = higher || !levels_[k].empty();
      std::vector<int32_t>& items = levels_[level];
      if (!higher) {
        result = builder_->addNode(rule_, items.data(), items.size());
        break;
      }
      if (items.empty()) continue;
      int32_t h = items.size() == 1 ? items[0] : builder_->addNode(rule_, items.data(), items.size());
      levels_[level + 1].push_back(h);
      items.clear();
    }
    levels_.clear();
    return result;
  }

 private:
  TreeBuilder* builder_;
  std::string_view rule_;
  std::vector<std::vector<int32_t>> levels_;
};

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
  auto leaf = [&](uint32_t part) {
    scratch_->nodes.push_back(
        TreeNode{className(ts_.parts[part].cls), part, 0, NodeKind::Word, ts_.parts[part].cls});
    stack_.push_back(static_cast<int32_t>(scratch_->nodes.size() - 1));
  };
  if (t.partCount == 1) {
    leaf(t.firstPart);
    return;
  }
  int m = mark();
  for (uint32_t k = 0; k < t.partCount; ++k) leaf(t.firstPart + k);
  node(className(t.cls), m);
}

void GrammarParser::pushRestored(WordClass c) {
  if (!opt_.restoreTerminators) return;
  scratch_->nodes.push_back(TreeNode{className(c), 0, 0, NodeKind::Restored, c});
  stack_.push_back(static_cast<int32_t>(scratch_->nodes.size() - 1));
}

void GrammarParser::node(std::string_view rule, int m) {
  size_t count = stack_.size() - static_cast<size_t>(m);
  if (count == 0) return;
  ParseTree& t = *scratch_;
  // Over-long lists become inner nodes of the same rule, twenty consecutive children each.
  while (count > kMaxChildren) {
    size_t groups = 0;
    for (size_t g = 0; g < count; g += kMaxChildren) {
      size_t n = std::min<size_t>(kMaxChildren, count - g);
      uint32_t first = static_cast<uint32_t>(t.children.size());
      for (size_t k = 0; k < n; ++k) t.children.push_back(stack_[m + g + k]);
      t.nodes.push_back(TreeNode{rule, first, static_cast<uint32_t>(n), NodeKind::Inner, WordClass::End});
      stack_[m + groups++] = static_cast<int32_t>(t.nodes.size() - 1);
    }
    stack_.resize(m + groups);
    count = groups;
  }
  uint32_t first = static_cast<uint32_t>(t.children.size());
  for (size_t k = 0; k < count; ++k) t.children.push_back(stack_[m + k]);
  t.nodes.push_back(TreeNode{rule, first, static_cast<uint32_t>(count), NodeKind::Inner, WordClass::End});
  stack_.resize(static_cast<size_t>(m));
  stack_.push_back(static_cast<int32_t>(t.nodes.size() - 1));
}

void GrammarParser::fold(std::string_view rule, int m) {
  if (stack_.size() - static_cast<size_t>(m) == 1) return;
  node(rule, m);
}

// A text may begin with a connective, but not with the joik of a forethought gek (joi gi ...).
void GrammarParser::joikJekPrefix() {
  int m = mark();
  int p = pos_;
  if (!joikJek() || is(WordClass::GI)) reset(m, p);
}

// Whether "gihek [stag] KE # bridi-tail KEhE" follows, with its KEhE written: then the gihek
// belongs to that grouped tail, not to the tail before it.
bool GrammarParser::keBridiTailFollows() {
  int m = mark();
  int p = pos_;
  int far = farPos_;
  auto expected = expected_;
  bool yes = gihek() && (attempt([&] { return stag(); }), true) && takeFree(WordClass::KE) &&
             bridiTail() && is(WordClass::KEhE);
  reset(m, p);
  farPos_ = far;
  expected_ = expected;
  return yes;
}

void GrammarParser::beginStatement() {
  scratch_->clear();
  stack_.clear();
  ++memoEpoch_;
  memoBase_ = pos_;
  depth_ = 0;
  tooDeep_ = false;
}

void GrammarParser::keepStack(ListBuilder* into) {
  for (int32_t n : stack_) into->add(builder_->addSubtree(*scratch_, n));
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
      if (has(static_cast<WordClass>(i))) names.push_back(std::string(className(static_cast<WordClass>(i))));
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
  TextPosition where = t.cls == WordClass::End ? ts_.endOfText : ts_.parts[t.mainPart].where;
  if (tooDeep_) {
    result->messages.push_back(
        {where, formatMessage(where, ts_.wordOf(t), MessageCode::NestingTooDeep)});
  } else {
    result->messages.push_back(
        {where, formatMessage(where, ts_.wordOf(t), MessageCode::Expected, expectedText())});
  }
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

  // text 0= [NAI ...] [CMENE ... # | (indicators & free ...)] [joik-jek] text-1
  beginStatement();
  while (take(WordClass::NAI)) {
  }
  if (is(WordClass::CMENE)) {
    while (take(WordClass::CMENE)) {
    }
    frees();
  } else {
    indicators();
    frees();
  }
  joikJekPrefix();
  // text-1 2= [(I [jek | joik] [[stag] BO] #) ... | NIhO ... #] [paragraphs]
  // (The NIhO words and the paragraphs are read by the loop below.)
  while (take(WordClass::I)) {
    attempt([&] { return jek() || joik(); });
    attempt([&] {
      attempt([&] { return stag(); });
      return take(WordClass::BO);
    });
    frees();
  }
  keepStack(textKids);

  // paragraphs 4= paragraph [NIhO ... # paragraphs]
  // paragraph 10= (statement | fragment) [I # [statement | fragment]] ...
  while (cur() != WordClass::End) {
    beginStatement();
    if (is(WordClass::NIhO)) {
      closeParagraph();
      while (take(WordClass::NIhO)) {
      }
      frees();
      keepStack(textKids);
      continue;
    }
    if (is(WordClass::I)) {
      take(WordClass::I);
      frees();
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
    // Recovery: report, then take the words up to the next separator as one unparsed stretch.
    reportFailure(result, start);
    beginStatement();
    pos_ = start;
    int m = mark();
    do {
      pushLeafFor(pos_);
      ++pos_;
    } while (cur() != WordClass::End && cur() != WordClass::I && cur() != WordClass::NIhO);
    node(kUnparsed, m);
    keepStack(paraKids);
  }
  closeParagraph();
  if (ts_.fahoPart >= 0) {
    const Part& p = ts_.parts[ts_.fahoPart];
    textKids.add(builder_->addLeaf(TreeNode{className(p.cls), static_cast<uint32_t>(ts_.fahoPart),
                                            0, NodeKind::Word, p.cls}));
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
