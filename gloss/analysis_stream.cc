// A sentence is final once the walk has gone past it (a sentence link after it would join it)
// and lexon3's records have been matched beyond its words and annotated nodes: a record only
// ever changes the words and nodes from the matching's cursors on.
#include "gloss/analysis_stream.h"

#include <algorithm>

#include "gloss/analysis_parts.h"
#include "gloss/word_records.h"

namespace vin::gloss {
namespace {

// Records that come before the parse is whole are held up to this; lexon3 then waits.
constexpr size_t kHeldRecords = size_t{1} << 18;

// How far ahead a record of lexon3 may find its word or annotation (lexon3 leaves out a few
// words, such as pauses, but never many in a row).
constexpr size_t kColumnLookAhead = 8;

std::string_view trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void collectPlaced(GlossNode& node, std::deque<GlossNode*>& placed) {
  if (!node.place.empty()) placed.push_back(&node);
  for (GlossNode& child : node.children) collectPlaced(child, placed);
}

}  // namespace

AnalysisStream::AnalysisStream(std::string_view text, OnSentence onSentence, OnStart onStart)
    : text_(text), onSentence_(std::move(onSentence)), onStart_(std::move(onStart)) {}

AnalysisStream::~AnalysisStream() = default;

bool AnalysisStream::tableBytes(std::string_view bytes) {
  tableLines_.add(bytes, [this](std::string_view line) { return table_.addLine(line); });
  return true;
}

bool AnalysisStream::tableEnded() {
  tableLines_.finish([this](std::string_view line) { return table_.addLine(line); });
  tableDone_ = true;
  locateAll();
  return start();
}

bool AnalysisStream::bracketedBytes(std::string_view bytes) {
  brackets_.add(bytes);
  return !started_ || brackets_.available() < 2 * starvedAt_ || takeRecords();
}

bool AnalysisStream::bracketedEnded() {
  brackets_.end();
  return !started_ || takeRecords();
}

bool AnalysisStream::messagesRead(std::vector<ParseMessage> messages) {
  messages_ = std::move(messages);
  messagesDone_ = true;
  return start();
}

bool AnalysisStream::wantsRecords() const { return started_ || heldRecords_.size() < kHeldRecords; }

bool AnalysisStream::recordBytes(std::string_view bytes) {
  if (!started_) {
    heldRecords_ += bytes;
    return true;
  }
  recordLines_.add(bytes, [this](std::string_view line) { return recordLine(line); });
  return takeRecords();
}

bool AnalysisStream::recordsEnded() {
  if (started_) recordLines_.finish([this](std::string_view line) { return recordLine(line); });
  recordsDone_ = true;
  return !started_ || takeRecords();
}

// The walk of the structure alone, with a cursor that reads nothing: the words in order, each
// found in the text, and the sentences' ends, which the messages need before the first
// sentence can be given.
void AnalysisStream::locateAll() {
  if (!table_.readable()) return;
  BracketCursor none;
  none.giveUp();
  WordLocator locator(text_);
  // A word for every leaf the walk reaches: held at their count, not grown by doubling.
  lines_.reserve(table_.leaves());
  columns_.reserve(table_.leaves());
  StructureWalk walk(table_, none, *strings_, [&](GlossWord&& word) {
    if (!word.restored && !word.form.empty()) locator.locate(word);
    lines_.push_back(word.line);
    columns_.push_back(word.column);
  });
  walk.structureOnly();
  GlossSentence sentence;
  while (walk.next(sentence)) {
    sentenceEnds_.push_back(sentence.wordEnd);
    sentenceClean_.push_back(sentence.parsed && !sentence.recovered);
  }
  nestedTooDeep_ = walk.nestedTooDeep();
  if (!walk.trailingLinks().empty()) {
    if (sentenceEnds_.empty()) {
      sentenceEnds_.push_back(0);
      sentenceClean_.push_back(true);
    }
    sentenceEnds_.back() = walk.wordCount();
  }
}

bool AnalysisStream::start() {
  if (started_ || !tableDone_ || !messagesDone_) return true;
  started_ = true;
  if (table_.readable()) {
    std::vector<MessagePlace> places =
        placeMessages(messages_, lines_, columns_, sentenceEnds_, sentenceClean_);
    for (size_t i = 0; i < places.size(); ++i) {
      int message = static_cast<int>(i);
      if (places[i].word >= 0) wordMessages_.emplace_back(places[i].word, message);
      sentenceMessages_.emplace_back(places[i].sentence, message);
    }
    std::stable_sort(wordMessages_.begin(), wordMessages_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(sentenceMessages_.begin(), sentenceMessages_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    walk_.emplace(table_, brackets_, *strings_,
                  [this](GlossWord&& word) { words_.push_back(std::move(word)); });
  }
  if (onStart_) {
    std::string_view problem = !table_.readable() ? "the parse could not be read"
                               : nestedTooDeep_ ? "the parse is nested too deeply to be shown whole"
                                                : "";
    if (!onStart_(sentenceEnds_.size(), problem)) return false;
  }
  std::string held = std::move(heldRecords_);
  heldRecords_ = std::string();
  recordLines_.add(held, [this](std::string_view line) { return recordLine(line); });
  if (recordsDone_) {
    recordLines_.finish([this](std::string_view line) { return recordLine(line); });
  }
  return takeRecords();
}

// A record a line, read as lexon3's record file is read: one that does not follow the format
// ends the reading, the ones before it kept.
bool AnalysisStream::recordLine(std::string_view line) {
  if (!recordsOk_ || !walk_) return true;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return true;
  WordRecord read;
  std::deque<std::string> unescaped;
  if (!readWordRecord(line, recordCount_ + 1, read, unescaped)) {
    recordsOk_ = false;
    return true;
  }
  ++recordCount_;
  Record& record = queued_.emplace_back();
  record.form = std::string(read.form);
  record.translation = strings_->keep(trimmed(read.translation));
  record.label = strings_->keep(trimmed(read.label));
  record.prep = read.wordClass == "PREP";
  record.unknown = read.unknown;
  record.run = read.run;
  lastRun_ = std::max(lastRun_, read.run);
  return true;
}

// The records are matched a run at a time, once the run's last record is in and the walk has
// come far enough to tell what they match; at the end, once all have come and the parse is
// whole, the rest goes, and every sentence is given.
bool AnalysisStream::takeRecords() {
  if (!started_ || finished_) return true;
  bool end = recordsDone_ && brackets_.ended();
  if (end && recordCount_ > 0 && lastRun_ >= recordCount_) {
    // A run that reaches past the last record lost its end: its records stand alone.
    recordsOk_ = false;
    for (size_t k = 0; k < queued_.size(); ++k) {
      if (queued_[k].run >= recordCount_) queued_[k].run = queuedFirst_ + static_cast<int>(k);
    }
    lastRun_ = 0;
  }
  while (!queued_.empty()) {
    size_t runEnd = static_cast<size_t>(std::max(queued_.front().run - queuedFirst_, 0)) + 1;
    if (runEnd > queued_.size() || !matchRun(runEnd)) break;
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<long>(runEnd));
    queuedFirst_ += static_cast<int>(runEnd);
    if (!emitReady(false)) return false;
  }
  if (!end) return true;
  finished_ = true;
  if (!table_.readable()) {
    problem_ = "the parse could not be read";
    return true;
  }
  while (buildOne() == Have::kYes) {
  }
  if (!emitReady(true)) return false;
  problem_ = walk_->problem();
  if (problem_.empty() && !recordsOk_) {
    problem_ = "the translation's records could not be read whole";
  }
  return true;
}

// lexon3's tokens are not the parser's leaves one for one (it leaves out a few words, such as
// pauses, and a quotation may be cut into several), so every run of records is matched to the
// next words whose forms, one after another, spell the run's forms. False, with nothing
// changed, when the walk has not yet come far enough to tell.
bool AnalysisStream::matchRun(size_t end) {
  written_.clear();
  for (size_t k = 0; k < end; ++k) written_ += queued_[k].form;
  const Record& record = queued_[end - 1];
  if (record.prep) {
    std::string_view label = record.label;
    if (label.size() < 2 || label.front() != '*' || label.back() != '*') return true;
    label = label.substr(1, label.size() - 2);
    for (size_t k = placeCursor_; k < placeCursor_ + kColumnLookAhead; ++k) {
      Have have = havePlaced(k);
      if (have == Have::kNotYet) return false;
      if (have == Have::kNo) break;
      GlossNode* node = placed_[k - placedBase_];
      if (node->place == label) {
        node->placeRendering = record.translation;
        placeCursor_ = k + 1;
        break;
      }
    }
    return true;
  }
  std::string joined;
  for (size_t k = wordCursor_; k < wordCursor_ + kColumnLookAhead; ++k) {
    Have have = haveWord(k);
    if (have == Have::kNotYet) return false;
    if (have == Have::kNo) break;
    joined.clear();
    size_t run = 0;
    while (joined.size() < written_.size()) {
      have = haveWord(k + run);
      if (have == Have::kNotYet) return false;
      if (have == Have::kNo) break;
      joined += std::string_view(word(k + run).form).substr(0, kWrittenWordLength);
      ++run;
      if (!std::string_view(written_).starts_with(joined)) break;
    }
    if (joined != written_) continue;
    GlossWord& matched = word(k);
    matched.translation = record.translation;
    matched.label = record.label;
    matched.unknown = record.unknown;
    std::string_view form = run > 1 ? strings_->keep(matched.form) : std::string_view();
    for (size_t j = 1; j < run; ++j) {
      word(k + j).joinedTo = static_cast<int>(k);
      word(k + j).joinedForm = form;
    }
    wordCursor_ = k + run;
    break;
  }
  return true;
}

AnalysisStream::Have AnalysisStream::buildOne() {
  if (walkDone_) return Have::kNo;
  if (!brackets_.ended() && brackets_.available() < 2 * starvedAt_) return Have::kNotYet;
  StructureWalk::Mark mark = walk_->save();
  size_t words = words_.size();
  GlossSentence sentence;
  bool built = walk_->next(sentence);
  if (brackets_.starved()) {
    starvedAt_ = std::max<size_t>(brackets_.available(), 1024);
    walk_->restore(std::move(mark));
    words_.resize(words);
    return Have::kNotYet;
  }
  starvedAt_ = 0;
  brackets_.dropRead();
  if (built) {
    if (!built_.empty() && !built_.back().sealed) seal(built_.back());
    built_.push_back({std::move(sentence)});
    return Have::kYes;
  }
  walkDone_ = true;
  std::vector<GlossNode>& links = walk_->trailingLinks();
  if (!links.empty()) {
    // No sentence was built at all when none is held: the last is only let go once sealed.
    if (built_.empty()) {
      built_.emplace_back();
      built_.back().sentence.firstWord = walk_->trailingFirstWord();
    }
    GlossSentence& last = built_.back().sentence;
    for (GlossNode& link : links) last.items.push_back(std::move(link));
    links.clear();
    last.wordEnd = walk_->wordCount();
  }
  if (!built_.empty() && !built_.back().sealed) seal(built_.back());
  return Have::kNo;
}

// Every word takes the place of the nearest annotated group that holds it.
void AnalysisStream::seal(Built& built) {
  auto placeWords = [this](auto& self, const GlossNode& node, std::string_view inherited) -> void {
    std::string_view place = node.place.empty() ? inherited : node.place;
    if (node.word >= 0) word(static_cast<size_t>(node.word)).place = place;
    for (const GlossNode& child : node.children) self(self, child, place);
  };
  for (GlossNode& item : built.sentence.items) {
    placeWords(placeWords, item, "");
    collectPlaced(item, placed_);
  }
  built.placedEnd = placedBase_ + placed_.size();
  built.sealed = true;
}

// The walk's last step seals the last sentence, which brings its annotated nodes.
AnalysisStream::Have AnalysisStream::haveWord(size_t word) {
  while (word >= static_cast<size_t>(walk_->wordCount())) {
    Have built = buildOne();
    if (built != Have::kYes) {
      return word < static_cast<size_t>(walk_->wordCount()) ? Have::kYes : built;
    }
  }
  return Have::kYes;
}

AnalysisStream::Have AnalysisStream::havePlaced(size_t placed) {
  while (placed >= placedBase_ + placed_.size()) {
    Have built = buildOne();
    if (built != Have::kYes) return placed < placedBase_ + placed_.size() ? Have::kYes : built;
  }
  return Have::kYes;
}

bool AnalysisStream::emitReady(bool all) {
  while (!built_.empty()) {
    Built& front = built_.front();
    if (!front.sealed) return true;
    size_t wordEnd = static_cast<size_t>(front.sentence.wordEnd);
    if (!all && (wordCursor_ < wordEnd || placeCursor_ < front.placedEnd)) return true;
    GlossSentence sentence = std::move(front.sentence);
    size_t placedEnd = front.placedEnd;
    built_.pop_front();
    int index = static_cast<int>(sentencesEmitted_++);
    for (; sentenceMessageAt_ < sentenceMessages_.size() &&
           sentenceMessages_[sentenceMessageAt_].first == index;
         ++sentenceMessageAt_) {
      sentence.messages.push_back(sentenceMessages_[sentenceMessageAt_].second);
    }
    std::vector<GlossWord> words;
    words.reserve(wordEnd - wordsBase_);
    for (size_t w = wordsBase_; w < wordEnd; ++w) {
      GlossWord& word = words.emplace_back(std::move(words_.front()));
      words_.pop_front();
      word.line = lines_[w];
      word.column = columns_[w];
      for (; wordMessageAt_ < wordMessages_.size() &&
             static_cast<size_t>(wordMessages_[wordMessageAt_].first) <= w;
           ++wordMessageAt_) {
        word.messages.push_back(wordMessages_[wordMessageAt_].second);
      }
      if (word.unknown && !word.restored) {
        GlossWord& named = unknown_.emplace_back();
        named.form = word.form;
        named.unknown = true;
        named.line = word.line;
        named.column = word.column;
      }
    }
    wordsBase_ = wordEnd;
    placed_.erase(placed_.begin(), placed_.begin() + static_cast<long>(placedEnd - placedBase_));
    placedBase_ = placedEnd;
    if (!onSentence_(sentence, words, messages_)) return false;
  }
  return true;
}

}  // namespace vin::gloss
