// The analysis made as the pipeline's outputs pass, a sentence at a time: each sentence is
// handed on once nothing that is still to come can change it, and let go. What is held for the
// whole text is the node table in a few bytes a node (NodeStore) and each word's line and
// column; the bracketed parse and lexon3's records only until the walk has read them: a
// book's analysis is never held whole.
#ifndef VIN_GLOSS_ANALYSIS_STREAM_H_
#define VIN_GLOSS_ANALYSIS_STREAM_H_

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis.h"
#include "gloss/line_splitter.h"
#include "gloss/node_store.h"
#include "gloss/parse_message.h"
#include "gloss/structure_walk.h"

namespace vin::gloss {

class AnalysisStream {
 public:
  // A sentence once it is final; its words are words[w - sentence.firstWord], and its texts
  // point into the stream's strings(). The handler may take them; false stops the stream.
  using OnSentence = std::function<bool(GlossSentence& sentence, std::vector<GlossWord>& words,
                                        const std::vector<ParseMessage>& messages)>;

  // Before the first sentence: how many there are, and why part of the picture is missing if
  // that is known so soon (the table could not be read, or nests too deeply). False stops the
  // stream.
  using OnStart = std::function<bool(size_t sentences, std::string_view problem)>;

  // `text` is what the parser read, which must outlive the stream.
  AnalysisStream(std::string_view text, OnSentence onSentence, OnStart onStart = {});
  ~AnalysisStream();
  AnalysisStream(const AnalysisStream&) = delete;
  AnalysisStream& operator=(const AnalysisStream&) = delete;

  // The outputs, each in pieces as they come, in any order between them but each in its own.
  // A false return: the handler stopped the stream.
  bool tableBytes(std::string_view bytes);
  bool tableEnded();
  bool bracketedBytes(std::string_view bytes);
  bool bracketedEnded();
  bool messagesRead(std::vector<ParseMessage> messages);
  bool recordBytes(std::string_view bytes);
  bool recordsEnded();

  // The records are taken as they come once the table and the messages are whole; before that
  // only a little of them is held, and the caller waits while this says no.
  bool wantsRecords() const;

  // After the records' end: why part of the picture is missing (empty when nothing is), the
  // messages, and the words no dictionary holds with their places.
  const std::string& problem() const { return problem_; }
  std::vector<ParseMessage>& messages() { return messages_; }
  std::vector<GlossWord> takeUnknown() { return std::move(unknown_); }
  std::shared_ptr<StringStore> strings() const { return strings_; }

 private:
  struct Record {
    std::string form;
    std::string_view translation, label;  // in strings_, trimmed
    bool prep = false;
    bool unknown = false;
    int run = 0;  // the number of the record that ends its run, from 0
  };
  struct Built {
    GlossSentence sentence;
    size_t placedEnd = 0;  // one past its last annotated node, counted through the text
    bool sealed = false;   // no link will join it
  };

  // Whether a word or annotated node is there: kNotYet while the bracketed parse that would
  // tell has not come.
  enum class Have { kYes, kNo, kNotYet };

  bool start();
  void locateAll();
  bool recordLine(std::string_view line);
  bool takeRecords();
  bool matchRun(size_t end);
  Have buildOne();
  void seal(Built& built);
  Have haveWord(size_t word);
  Have havePlaced(size_t placed);
  GlossWord& word(size_t word) { return words_[word - wordsBase_]; }
  bool emitReady(bool all);

  std::string_view text_;
  OnSentence onSentence_;
  OnStart onStart_;
  bool nestedTooDeep_ = false;  // the walk of the structure alone found it
  std::shared_ptr<StringStore> strings_ = std::make_shared<StringStore>();

  NodeStore table_;
  LineSplitter tableLines_;
  BracketCursor brackets_;
  std::vector<ParseMessage> messages_;
  bool tableDone_ = false, messagesDone_ = false;
  bool started_ = false, finished_ = false;

  // From the walk of the structure alone, once the table is whole: where each word stands, and
  // each sentence's end and whether it parsed cleanly, for the messages.
  std::vector<int> lines_, columns_;
  std::vector<int> sentenceEnds_;
  std::vector<bool> sentenceClean_;
  // Each message's word and sentence, as (number, message) pairs in order.
  std::vector<std::pair<int, int>> wordMessages_, sentenceMessages_;
  size_t wordMessageAt_ = 0, sentenceMessageAt_ = 0;

  std::optional<StructureWalk> walk_;
  bool walkDone_ = false;
  // The walk of the next sentence needed more of the bracketed parse than had come; it is
  // tried again once twice as much stands ahead of it.
  size_t starvedAt_ = 0;
  std::deque<Built> built_;
  size_t sentencesEmitted_ = 0;
  std::deque<GlossWord> words_;
  size_t wordsBase_ = 0;
  std::deque<GlossNode*> placed_;  // the annotated nodes of the sealed sentences
  size_t placedBase_ = 0;

  LineSplitter recordLines_;
  std::string heldRecords_;  // come before the start
  int recordCount_ = 0;
  int lastRun_ = 0;  // the highest run number of any record
  bool recordsOk_ = true, recordsDone_ = false;
  std::deque<Record> queued_;  // read and not yet matched
  int queuedFirst_ = 0;        // the number of the first of them
  size_t wordCursor_ = 0, placeCursor_ = 0;
  std::string written_;  // scratch

  std::string problem_;
  std::vector<GlossWord> unknown_;
};

// A handler that keeps every sentence in `analysis`, and what the stream holds at its end
// taken into it: the analysis whole, for the HTML page.
AnalysisStream::OnSentence collectSentences(Analysis& analysis);
void takeCollected(AnalysisStream& stream, Analysis& analysis);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_ANALYSIS_STREAM_H_
