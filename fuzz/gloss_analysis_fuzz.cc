// Any node table, bracketed parse, lexon3 word records, parser messages and text (the input split
// at NUL bytes) for vingloss's analysis reader and its writers: no crash, no hang, and every index
// the analysis holds points into it; and the text output's reading of the node table finds the
// same failed sentences as the analysis; the JSON is laid out as the library would lay it out;
// and the analysis made as the outputs pass, in pieces that make its walk wait for more of the
// bracketed parse, is the one made at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "gloss/analysis.h"
#include "gloss/analysis_stream.h"
#include "gloss/html_output.h"
#include "gloss/json_output.h"
#include "gloss/line_splitter.h"
#include "gloss/sentence_notes.h"
#include "gloss/unparsed_sentences.h"
#include "lexdata/definitions.h"

namespace {

// A few entries, so that the titles of words and badges are written too.
const vin::Definitions& atHand() {
  static const vin::Definitions definitions = [] {
    vin::Definitions d;
    vin::readDefinitions(
        "# vindrer definitions 1\n"
        "ba'urnoi\tlujvo\tbacru+notci\tspoken message\t$notci1 $=bacru2 $notci2\n"
        "gau\tform\tgasnu\n"
        "gasnu\troot\tdo\t\tx1 is an agent of event x2\n"
        "kla\tform\tklama\n"
        "klama\troot\tcome\t\tx1 comes to x2 from x3 via x4 by means x5\n"
        "mi\tcmavo\tKOhA\tme\tthe speaker\n",
        d);
    return d;
  }();
  return definitions;
}

void checkNode(const vin::gloss::Analysis& a, const vin::gloss::GlossNode& node) {
  if (!node.group && (node.word < 0 || node.word >= static_cast<int>(a.words.size()))) {
    std::abort();
  }
  for (const vin::gloss::GlossNode& child : node.children) checkNode(a, child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInput = 1 << 16;
  if (size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() < 5) {
    size_t nul = input.find('\0');
    parts.push_back(input.substr(0, nul));
    if (nul == std::string_view::npos) break;
    input.remove_prefix(nul + 1);
  }
  parts.resize(5);
  vin::gloss::GlossedInput glossed;
  glossed.name = "fuzz";
  glossed.analysis = vin::gloss::buildAnalysis(parts[4], parts[0], parts[1], parts[2],
                                               vin::gloss::readParseMessages(parts[3]));
  const vin::gloss::Analysis& a = glossed.analysis;
  int words = static_cast<int>(a.words.size());
  int last = 0;
  for (const vin::gloss::GlossSentence& s : a.sentences) {
    if (s.firstWord < last || s.wordEnd < s.firstWord || s.wordEnd > words) std::abort();
    last = s.wordEnd;
    for (const vin::gloss::GlossNode& item : s.items) checkNode(a, item);
    for (int m : s.messages) {
      if (m < 0 || m >= static_cast<int>(a.messages.size())) std::abort();
    }
  }
  for (const vin::gloss::GlossWord& w : a.words) {
    if (w.joinedTo >= words) std::abort();
    // The page names the word a joined one was translated with by the form it keeps.
    if (w.joinedTo >= 0 && w.joinedForm != a.words[w.joinedTo].form) std::abort();
  }
  for (vin::gloss::HtmlLayout layout :
       {vin::gloss::HtmlLayout::kBoxes, vin::gloss::HtmlLayout::kReading}) {
    vin::gloss::htmlPage({glossed}, {true, "", "", &atHand(), layout});
  }
  // The JSON, written as it is walked, is laid out as the library's dump of the document.
  auto jsonOf = [](const vin::gloss::GlossedInput& input) {
    std::string json;
    vin::gloss::writeJsonOutput({input}, [&json](std::string_view piece) {
      json += piece;
      return true;
    });
    return json;
  };
  std::string json = jsonOf(glossed);
  if (nlohmann::ordered_json::parse(json).dump(2, ' ', false) + "\n" != json) std::abort();
  // The table, then the bracketed parse in pieces of a size the input picks, each followed by a
  // piece of the records.
  {
    vin::gloss::GlossedInput streamed;
    streamed.name = "fuzz";
    vin::gloss::AnalysisStream stream(parts[4], vin::gloss::collectSentences(streamed.analysis));
    size_t piece = 1 + (size > 0 ? data[0] % 16 : 0);
    stream.tableBytes(parts[0]);
    stream.tableEnded();
    stream.messagesRead(vin::gloss::readParseMessages(parts[3]));
    std::string_view brackets = parts[1], records = parts[2];
    while (!brackets.empty() || !records.empty()) {
      size_t b = std::min(piece, brackets.size()), r = std::min(piece * 8, records.size());
      stream.bracketedBytes(brackets.substr(0, b));
      stream.recordBytes(records.substr(0, r));
      brackets.remove_prefix(b);
      records.remove_prefix(r);
    }
    stream.recordsEnded();
    stream.bracketedEnded();
    vin::gloss::takeCollected(stream, streamed.analysis);
    if (jsonOf(streamed) != json) std::abort();
  }
  // The text output's reading of the node table finds the sentences and notes the analysis
  // finds, and the notes' places point into the parse (the bracketed one stands in for it).
  vin::gloss::UnparsedSentences unparsed;
  // Lines as the pipeline hands them on: a CR before the LF is the reader's to take off.
  vin::gloss::LineSplitter tableLines;
  auto addLine = [&unparsed](std::string_view line) {
    unparsed.addLine(line);
    return true;
  };
  tableLines.add(parts[0], addLine);
  tableLines.finish(addLine);
  std::optional<vin::gloss::TextSentences> text = unparsed.finish();
  if (!text) return 0;
  std::vector<std::string_view> lines = vin::SplitLines(parts[1]);
  for (const vin::gloss::SentenceStart& start : vin::gloss::sentenceStarts(lines, *text)) {
    if (!lines.empty() && (start.line >= lines.size() || start.column > lines[start.line].size()))
      std::abort();
  }
  if (a.problem == "the parse is nested too deeply to be shown whole") return 0;
  if (text->sentences.size() != a.sentences.size()) std::abort();
  for (size_t s = 0; s < a.sentences.size(); ++s) {
    const vin::gloss::GlossSentence& want = a.sentences[s];
    const vin::gloss::NotedSentence& got = text->sentences[s];
    // The words are counted alike but for nodes no parent holds, which the analysis never
    // reaches: the parser writes none.
    if (got.parsed != want.parsed || got.recovered != want.recovered ||
        vin::gloss::sentenceText(*text, got) != vin::gloss::sentenceText(a, want) ||
        (want.recovered &&
         vin::gloss::leftOutWords(*text, got) != vin::gloss::leftOutWords(a, want))) {
      std::abort();
    }
    vin::gloss::wrapNote(vin::gloss::sentenceNote(*text, got), 72);
  }
  return 0;
}
