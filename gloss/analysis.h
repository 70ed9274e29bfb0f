// The analysis of a text as vingloss shows it in pictures: sentences, the nested groups of each
// (one for every node of the parse with two or more children, as the bracketed parse has them),
// the place annotations of the arguments, and every word with its translation and label. It is
// read from three outputs of the pipeline: the node table (structure, word classes, restored
// terminators, failed stretches), the bracketed parse (which node carries which annotation) and
// lexon3's word records (translations and labels, exactly as its translation shows them), a
// sentence at a time as they pass (analysis_stream.h).
#ifndef VIN_GLOSS_ANALYSIS_H_
#define VIN_GLOSS_ANALYSIS_H_

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "gloss/parse_message.h"

namespace vin::gloss {

// Each distinct class, kind, place, translation and label of an analysis once: a book has few of
// them and repeats them word after word, so the words and groups point into this store instead
// of holding copies. A text kept here stays where it is for the store's life.
class StringStore {
 public:
  std::string_view keep(std::string_view text);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> strings_;
};

// The texts other than the form point into the analysis's StringStore.
struct GlossWord {
  std::string form;            // as the parser wrote it; restored terminators in capitals
  std::string_view wordClass;  // the node table's rule name for the leaf
  std::string_view translation;
  std::string_view label;
  std::string_view place;  // the annotation of the nearest annotated group holding it ("klama-2")
  bool restored = false;
  bool unknown = false;  // found in no dictionary
  // Left out of its sentence's parse (the parser's recovery): glossed on its own, while the rest
  // of the sentence keeps its grammar.
  bool skipped = false;
  // lexon3 translates some runs of words as one (`e'u nai`, `se morji`): the first word of the
  // run has the run's translation and label, the others the index of that first word here.
  int joinedTo = -1;
  std::string_view joinedForm;  // the form of that first word, which may stand in a sentence before
  int line = 0;  // where the word was found in the text, 0 when it was not (a restored word)
  int column = 0;
  std::vector<int> messages;  // indexes into Analysis::messages
};

struct GlossNode {
  bool group = false;
  int word = -1;                    // index into Analysis::words for a word
  std::string_view kind;            // the rule name of the group ("sumti", "bridi-tail", ...)
  std::string_view place;           // its own annotation, without the stars
  std::string_view placeRendering;  // the annotation's translation ("destination")
  std::vector<GlossNode> children;
};

struct GlossSentence {
  bool parsed = true;
  // Parsed with a few words left out (GlossWord::skipped); `parsed` stays true.
  bool recovered = false;
  int firstWord = 0;
  int wordEnd = 0;  // one past the last word
  // Usually one group; a sentence link (`i`, `ni'o`) before it is a word of its own.
  std::vector<GlossNode> items;
  std::vector<int> messages;
};

struct Analysis {
  std::vector<GlossWord> words;
  std::vector<GlossSentence> sentences;
  std::vector<ParseMessage> messages;
  // Why a part of the picture is missing (a node table or bracketed parse that could not be
  // read); empty when all of it was read.
  std::string problem;
  // What the words' and groups' texts point into; shared, so that a copy of the analysis points
  // into a store that lives as long as it does.
  std::shared_ptr<StringStore> strings = std::make_shared<StringStore>();
};

// The analysis of a text whole, from the pipeline's outputs: `text` is what the parser read,
// where the words are looked for, in order, to tell where each stands, so that a message finds
// the word it names. The pipeline makes it as its outputs pass (analysis_stream.h); this is the
// same made at once.
Analysis buildAnalysis(std::string_view text, std::string_view nodeTable,
                       std::string_view bracketed, std::string_view records,
                       std::vector<ParseMessage> messages);

// The written words of a sentence, restored terminators left out; words[w - base] is word w.
std::string sentenceText(const std::vector<GlossWord>& words, int base,
                         const GlossSentence& sentence);
inline std::string sentenceText(const Analysis& analysis, const GlossSentence& sentence) {
  return sentenceText(analysis.words, 0, sentence);
}

// The stretches of words left out of a recovered sentence, each quoted, as a reader takes them
// in a line: `"xenris"`, `"cu" and "ba xenris"`, `"a", "b" and "c"`. Empty when none was.
std::string leftOutWords(const std::vector<GlossWord>& words, int base,
                         const GlossSentence& sentence);
inline std::string leftOutWords(const Analysis& analysis, const GlossSentence& sentence) {
  return leftOutWords(analysis.words, 0, sentence);
}

// The words that no dictionary holds, with their line and column, from lexon3's word records fed
// a line at a time as they pass, found in the text as the analysis finds its words: for the text
// output, which names them without making the whole analysis.
class UnknownWordFinder {
 public:
  explicit UnknownWordFinder(std::string_view text);
  ~UnknownWordFinder();
  UnknownWordFinder(const UnknownWordFinder&) = delete;
  UnknownWordFinder& operator=(const UnknownWordFinder&) = delete;
  void addRecord(std::string_view line);
  std::vector<GlossWord> finish() { return std::move(unknown_); }

 private:
  class Locator;
  std::unique_ptr<Locator> locator_;
  std::vector<GlossWord> unknown_;
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_ANALYSIS_H_
