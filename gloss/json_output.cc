// Word numbers in the groups count from the sentence's first word, so that a sentence object
// reads on its own.
#include "gloss/json_output.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vin::gloss {
namespace {

// Keys keep the order written here, which reads best: text first, details after.
using json = nlohmann::ordered_json;

json messageJson(const GlossedInput& input, const ParseMessage& message) {
  json m = {{"text", message.text}, {"location", locatedMessage(input.name, message)}};
  if (message.line > 0) {
    m["line"] = message.line;
    m["column"] = message.column;
    if (message.atEnd) {
      m["atEnd"] = true;
    } else {
      m["word"] = message.word;
    }
  }
  return m;
}

json nodeJson(const GlossNode& node, int firstWord, std::vector<int>& held) {
  json n;
  if (!node.place.empty()) {
    n["place"] = node.place;
    n["placeRendering"] = node.placeRendering;
  }
  if (!node.group) {
    n["word"] = node.word - firstWord;
    held.push_back(node.word - firstWord);
    return n;
  }
  n["group"] = node.kind;
  std::vector<int> mine;
  json items = json::array();
  for (const GlossNode& child : node.children) items.push_back(nodeJson(child, firstWord, mine));
  n["words"] = mine;
  n["items"] = std::move(items);
  held.insert(held.end(), mine.begin(), mine.end());
  return n;
}

json sentenceJson(const GlossedInput& input, const GlossSentence& sentence) {
  const Analysis& analysis = input.analysis;
  json s;
  s["file"] = input.name;
  s["text"] = sentenceText(analysis, sentence);
  s["status"] = !sentence.parsed ? "unparsed" : sentence.recovered ? "recovered" : "parsed";
  json messages = json::array();
  for (int m : sentence.messages) messages.push_back(messageJson(input, analysis.messages[m]));
  s["messages"] = std::move(messages);
  json structure = json::array();
  std::vector<int> held;
  for (const GlossNode& item : sentence.items) {
    structure.push_back(nodeJson(item, sentence.firstWord, held));
  }
  s["structure"] = std::move(structure);
  json words = json::array();
  for (int w = sentence.firstWord; w < sentence.wordEnd; ++w) {
    const GlossWord& word = analysis.words[w];
    json j = {{"form", word.form},
              {"translation", word.translation},
              {"label", word.label},
              {"class", word.wordClass},
              {"restored", word.restored}};
    if (!word.place.empty()) j["place"] = word.place;
    if (word.joinedTo >= 0) j["joinedTo"] = word.joinedTo - sentence.firstWord;
    if (word.line > 0) {
      j["line"] = word.line;
      j["column"] = word.column;
    }
    if (word.skipped) j["skipped"] = true;
    if (!word.messages.empty()) j["error"] = true;
    words.push_back(std::move(j));
  }
  s["words"] = std::move(words);
  return s;
}

}  // namespace

bool writeJsonOutput(const std::vector<GlossedInput>& inputs, const OutputSink& write) {
  // The layout is the one a dump of the whole document with an indent of 2 gives: each sentence
  // dumped alone and shifted in by its depth in the document.
  auto dumped = [](const json& value, std::string_view shift) {
    // Bytes that are not UTF-8 (a text in another encoding) are replaced, not refused.
    std::string text = value.dump(2, ' ', false, json::error_handler_t::replace);
    std::string shifted;
    shifted.reserve(text.size() + text.size() / 8);
    for (char c : text) {
      shifted += c;
      if (c == '\n') shifted += shift;
    }
    return shifted;
  };
  if (!write("{\n  \"sentences\": [")) return false;
  bool first = true;
  json problems = json::array();
  for (const GlossedInput& input : inputs) {
    const Analysis& analysis = input.analysis;
    if (!analysis.problem.empty())
      problems.push_back({{"file", input.name}, {"problem", analysis.problem}});
    for (const GlossSentence& sentence : analysis.sentences) {
      if (!write((first ? "\n    " : ",\n    ") + dumped(sentenceJson(input, sentence), "    "))) {
        return false;
      }
      first = false;
    }
  }
  std::string end = first ? "]" : "\n  ]";
  if (!problems.empty()) end += ",\n  \"problems\": " + dumped(problems, "  ");
  return write(end + "\n}\n");
}

}  // namespace vin::gloss
