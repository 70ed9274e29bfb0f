// The analysis is built in one pass over each of the pipeline's outputs, step after step
// (analysis_parts.h): every step is linear in the words, groups and messages it reads.
#include "gloss/analysis.h"

#include "gloss/analysis_parts.h"

namespace vin::gloss {

Analysis buildAnalysis(std::string_view text, std::string_view nodeTable,
                       std::string_view bracketed, const WordRecords& records,
                       std::vector<ParseMessage> messages) {
  Analysis analysis;
  analysis.messages = std::move(messages);
  if (!readStructure(nodeTable, bracketed, analysis)) {
    analysis.problem = "the parse could not be read";
    return analysis;
  }
  assignPlaces(analysis);
  assignTranslations(records.records, analysis);
  if (!records.ok && analysis.problem.empty()) {
    analysis.problem = "the translation's records could not be read whole";
  }
  locateWords(text, analysis);
  assignMessages(analysis);
  return analysis;
}

std::string sentenceText(const Analysis& analysis, const GlossSentence& sentence) {
  std::string text;
  for (int i = sentence.firstWord; i < sentence.wordEnd; ++i) {
    const GlossWord& word = analysis.words[i];
    if (word.restored || word.form.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word.form;
  }
  return text;
}

std::string leftOutWords(const Analysis& analysis, const GlossSentence& sentence) {
  std::vector<std::string> stretches;
  bool open = false;
  for (int i = sentence.firstWord; i < sentence.wordEnd; ++i) {
    const GlossWord& word = analysis.words[i];
    if (!word.skipped) {
      open = false;
      continue;
    }
    if (word.form.empty()) continue;
    if (!open) {
      stretches.emplace_back();
    } else {
      stretches.back() += ' ';
    }
    stretches.back() += word.form;
    open = true;
  }
  std::string out;
  for (size_t s = 0; s < stretches.size(); ++s) {
    if (s > 0) out += s + 1 == stretches.size() ? " and " : ", ";
    out += '"' + stretches[s] + '"';
  }
  return out;
}

}  // namespace vin::gloss
