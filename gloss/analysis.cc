// The analysis whole is the stream's sentences kept one after another.
#include "gloss/analysis.h"

#include "gloss/analysis_parts.h"
#include "gloss/analysis_stream.h"

namespace vin::gloss {

// The set is node-based, so a returned view stays valid when later insertions rehash it; empty
// text is never stored.
std::string_view StringStore::keep(std::string_view text) {
  if (text.empty()) return {};
  // The transparent hash looks the view up directly, so a string is built only for a new text.
  auto found = strings_.find(text);
  if (found == strings_.end()) found = strings_.emplace(text).first;
  return *found;
}

// The callback holds `analysis` by reference, so it must outlive the stream.
AnalysisStream::OnSentence collectSentences(Analysis& analysis) {
  return [&analysis](GlossSentence& sentence, std::vector<GlossWord>& words,
                     const std::vector<ParseMessage>&) {
    // Appending in stream order keeps each sentence's firstWord and wordEnd valid as indexes into
    // `analysis.words`.
    for (GlossWord& word : words) analysis.words.push_back(std::move(word));
    analysis.sentences.push_back(std::move(sentence));
    return true;
  };
}

// Call this after the stream has ended: the messages are moved out, and `problem` is settled only
// then. Taking the stream's store keeps the collected views alive.
void takeCollected(AnalysisStream& stream, Analysis& analysis) {
  analysis.messages = std::move(stream.messages());
  analysis.problem = stream.problem();
  analysis.strings = stream.strings();
}

Analysis buildAnalysis(std::string_view text, std::string_view nodeTable,
                       std::string_view bracketed, std::string_view records,
                       std::vector<ParseMessage> messages) {
  Analysis analysis;
  AnalysisStream stream(text, collectSentences(analysis));
  stream.tableBytes(nodeTable);
  stream.tableEnded();
  stream.bracketedBytes(bracketed);
  stream.bracketedEnded();
  // The table and messages are in before the records, so these are matched directly instead of
  // being held.
  stream.messagesRead(std::move(messages));
  stream.recordBytes(records);
  stream.recordsEnded();
  takeCollected(stream, analysis);
  return analysis;
}

std::string sentenceText(const std::vector<GlossWord>& words, int base,
                         const GlossSentence& sentence) {
  std::string text;
  for (int i = sentence.firstWord; i < sentence.wordEnd; ++i) {
    // With base 10, word 12 is words[2].
    const GlossWord& word = words[static_cast<size_t>(i - base)];
    if (word.restored || word.form.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word.form;
  }
  return text;
}

std::string leftOutWords(const std::vector<GlossWord>& words, int base,
                         const GlossSentence& sentence) {
  auto word = [&](int w) -> const GlossWord& { return words[static_cast<size_t>(w - base)]; };
  // A word that was not skipped closes a stretch: skipped words 5, 7 and 8 give two, the second
  // joining 7 and 8.
  return leftOutStretches(
      sentence.firstWord, sentence.wordEnd, [&](int w) { return word(w).skipped; },
      [&](int w) { return std::string_view(word(w).form); });
}

}  // namespace vin::gloss
