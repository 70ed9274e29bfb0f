// The analysis is built in one pass over each of the pipeline's outputs, step after step
// (analysis_parts.h): every step is linear in the words, groups and messages it reads.
#include "gloss/analysis.h"

#include "gloss/analysis_parts.h"

namespace vin::gloss {

namespace {

void translate(const WordRecords& records, Analysis& analysis) {
  assignTranslations(records.records, analysis);
  if (!records.ok && analysis.problem.empty()) {
    analysis.problem = "the translation's records could not be read whole";
  }
}

void locate(std::string_view text, Analysis& analysis) {
  locateWords(text, analysis);
  assignMessages(analysis);
}

}  // namespace

std::string_view StringStore::keep(std::string_view text) {
  if (text.empty()) return {};
  auto found = strings_.find(text);
  if (found == strings_.end()) found = strings_.emplace(text).first;
  return *found;
}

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
  translate(records, analysis);
  locate(text, analysis);
  return analysis;
}

Analysis buildAnalysisTaking(std::string_view text, std::string nodeTable, std::string bracketed,
                             std::string records, std::vector<ParseMessage> messages) {
  Analysis analysis;
  analysis.messages = std::move(messages);
  bool read = readStructure(nodeTable, bracketed, analysis);
  nodeTable = std::string();
  bracketed = std::string();
  if (!read) {
    analysis.problem = "the parse could not be read";
    return analysis;
  }
  assignPlaces(analysis);
  {
    // Read only now, with the node table gone: the records of a book are as many as its words.
    WordRecords wordRecords = readWordRecords(records);
    translate(wordRecords, analysis);
  }
  records = std::string();
  locate(text, analysis);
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
