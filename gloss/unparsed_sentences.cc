// A node's words are those of its children one after another, so each node needs only the span
// of its words in the list of written words, and a container the list of its sentences and
// links: a node is kept from its own line to its parent's, then folded into the parent.
#include "gloss/unparsed_sentences.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vin::gloss {
namespace {

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only (leading zeros allowed), within an int, as the analysis reads node numbers; 0
// otherwise.
uint32_t nodeNumber(std::string_view digits) {
  if (!allDigits(digits)) return 0;
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size() ? static_cast<uint32_t>(value)
                                                                   : 0;
}

// A restored terminator is written as its class in capitals with h as an apostrophe.
bool isRestored(std::string_view rule, std::string_view word) {
  if (word.empty() || word.size() != rule.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = rule[i];
    char expected =
        c == 'h' ? '\'' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word[i] != expected) return false;
  }
  return true;
}

bool isContainerRule(std::string_view rule) {
  return rule == "text" || rule == "text-1" || rule == "paragraph";
}

}  // namespace

void UnparsedSentences::addLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || !readable_) return;
  // The number, the rule, then either the word or the children's numbers.
  size_t ruleTab = line.find('\t');
  size_t restTab = ruleTab == std::string_view::npos ? ruleTab : line.find('\t', ruleTab + 1);
  if (restTab == std::string_view::npos) {
    readable_ = false;
    return;
  }
  std::string_view number = line.substr(0, ruleTab);
  std::string_view rule = line.substr(ruleTab + 1, restTab - ruleTab - 1);
  std::string_view rest = line.substr(restTab + 1);
  uint32_t id = nodeNumber(number);
  if (id != nodes_ + 1) {
    readable_ = false;
    return;
  }
  nodes_ = id;
  used_.push_back(false);
  Done done;
  done.item.link = rule == "I" || rule == "NIhO";
  done.item.failed = done.item.unparsed = rule == "unparsed";
  done.item.firstWord = static_cast<uint32_t>(words_.size());
  bool inner = true;
  for (size_t at = 0; at <= rest.size();) {
    size_t tab = std::min(rest.find('\t', at), rest.size());
    if (!allDigits(rest.substr(at, tab - at))) inner = false;
    at = tab + 1;
  }
  if (!inner) {
    if (rest.find('\t') != std::string_view::npos) {
      readable_ = false;
      return;
    }
    done.leaf = true;
    done.emptyLeaf = rest.empty();
    words_.add(rest, isRestored(rule, rest));
    done.item.wordEnd = static_cast<uint32_t>(words_.size());
    if (done.item.failed) leftOut_.emplace_back(done.item.firstWord, done.item.wordEnd);
    waiting_.emplace(id, done);
    return;
  }
  done.container = isContainerRule(rule);
  done.firstItem = static_cast<uint32_t>(items_.size());
  bool first = true;
  for (size_t at = 0; at <= rest.size();) {
    size_t tab = std::min(rest.find('\t', at), rest.size());
    uint32_t child = nodeNumber(rest.substr(at, tab - at));
    at = tab + 1;
    if (child < 1 || child >= id || used_[child - 1]) {
      readable_ = false;
      return;
    }
    used_[child - 1] = true;
    auto found = waiting_.find(child);
    Done kid = found->second;
    waiting_.erase(found);
    if (first) {
      done.item.firstWord = kid.item.firstWord;
    } else if (kid.item.firstWord != done.item.wordEnd) {
      ordered_ = false;
    }
    first = false;
    done.item.wordEnd = kid.item.wordEnd;
    done.item.unparsed = done.item.unparsed || kid.item.unparsed;
    if (!done.container) continue;
    if (kid.container) {
      for (uint32_t i = kid.firstItem; i < kid.itemEnd; ++i) items_.push_back(items_[i]);
    } else {
      items_.push_back(kid.item);
    }
  }
  done.itemEnd = static_cast<uint32_t>(items_.size());
  if (done.item.failed) leftOut_.emplace_back(done.item.firstWord, done.item.wordEnd);
  waiting_.emplace(id, done);
}

std::optional<TextSentences> UnparsedSentences::finish() {
  TextSentences text;
  if (!ordered_) return std::nullopt;
  if (!readable_ || nodes_ == 0) return text;
  const Done& root = waiting_.at(nodes_);
  if (root.leaf && root.emptyLeaf) return text;
  // The words under an `unparsed` node are left out of their sentence (in a failed one they
  // are all of it); the spans nest, so each word is marked once.
  std::sort(leftOut_.begin(), leftOut_.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  uint32_t marked = 0;
  for (const auto& [first, end] : leftOut_) {
    for (uint32_t w = std::max(first, marked); w < end; ++w) words_.setSkipped(w);
    marked = std::max(marked, end);
  }
  leftOut_ = {};
  std::vector<Item> sentences;
  if (root.container) {
    sentences.assign(items_.begin() + root.firstItem, items_.begin() + root.itemEnd);
  } else {
    sentences.push_back(root.item);
    sentences.back().link = false;
  }
  // A link goes with the sentence after it; the links after the last sentence with that one,
  // and links alone make a sentence that parsed.
  int64_t linksFirst = -1;
  uint32_t linksEnd = 0;
  for (const Item& item : sentences) {
    if (item.link) {
      if (linksFirst < 0) linksFirst = item.firstWord;
      linksEnd = item.wordEnd;
      continue;
    }
    NotedSentence sentence;
    sentence.parsed = !item.failed;
    sentence.recovered = !item.failed && item.unparsed;
    sentence.firstWord = linksFirst >= 0 ? static_cast<uint32_t>(linksFirst) : item.firstWord;
    sentence.wordEnd = item.wordEnd;
    linksFirst = -1;
    text.sentences.push_back(sentence);
  }
  if (linksFirst >= 0) {
    if (text.sentences.empty()) {
      text.sentences.push_back({true, false, static_cast<uint32_t>(linksFirst), linksEnd});
    } else {
      text.sentences.back().wordEnd = linksEnd;
    }
  }
  items_ = {};
  waiting_ = {};
  used_ = {};
  text.words = std::move(words_);
  return text;
}

std::vector<std::string> unparsedTexts(const TextSentences& text) {
  std::vector<std::string> texts;
  for (const NotedSentence& sentence : text.sentences) {
    if (!sentence.parsed || sentence.recovered) texts.push_back(sentenceText(text, sentence));
  }
  return texts;
}

}  // namespace vin::gloss
