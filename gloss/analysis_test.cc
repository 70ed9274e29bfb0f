#include "gloss/analysis.h"

#include <gtest/gtest.h>

#include "gloss/analysis_stream.h"

namespace vin::gloss {
namespace {

// "mi klama le zarci .i do cu cu" as the pipeline leaves it (the node table cut to what the
// sentences need: the parser's node numbers are kept).
constexpr char kTable[] =
    "1\tKOhA\tmi\n2\tBRIVLA\tklama\n3\tLE\tle\n4\tBRIVLA\tzarci\n5\tKU\tKU\n"
    "6\tsumti-6\t3\t4\t5\n7\tVAU\tVAU\n8\ttail-terms\t6\t7\n9\tbridi-tail-3\t2\t8\n"
    "10\tsentence\t1\t9\n11\tI\ti\n12\tKOhA\tdo\n13\tCU\tcu\n14\tCU\tcu\n"
    "15\tunparsed\t12\t13\t14\n16\tparagraph\t10\t11\t15\n17\ttext\t16\n";
constexpr char kBrackets[] =
    "({*klama-1* mi <klama [*klama-2* (le zarci KU) VAU]>}\r\n i {do cu cu})\r\n";
constexpr char kRecords[] =
    "1\t*klama-1*\tgoer\t*klama-1*\tPREP\t0\t0\t1\n"
    "2\tmi\tme\tKOhA\tCMAVO\t0\t0\t2\n"
    "3\tklama\tcome\tGISMU\tGISMU\t0\t0\t3\n"
    "4\t*klama-2*\tdestination\t*klama-2*\tPREP\t0\t0\t4\n"
    "5\tle\tthe described\tLE\tCMAVO\t0\t0\t5\n"
    "6\tzarci\tmarket\tGISMU\tGISMU\t0\t0\t6\n"
    "7\tKU\tend sumti\tKU\tCMAVO\t1\t0\t7\n"
    "8\tVAU\tend simple bridi\tVAU\tCMAVO\t1\t0\t8\n"
    "9\ti\tsentence link\tI\tCMAVO\t0\t0\t9\n"
    "10\tdo\tYou\tKOhA\tCMAVO\t0\t0\t10\n"
    "11\tcu\tselbri separator\tCU\tCMAVO\t0\t0\t11\n"
    "12\tcu\tselbri separator\tCU\tCMAVO\t0\t0\t12\n";

// The outputs as a pipeline may bring them: the table and messages first, then the bracketed
// parse a byte at a time with a record line after every byte, so that the walk keeps needing
// more of the parse than has come; the records' CR LF and the parse's split between pieces.
Analysis builtInPieces(std::string_view text, std::string_view table, std::string_view brackets,
                       std::string_view records, std::string_view messages) {
  Analysis analysis;
  AnalysisStream stream(text, collectSentences(analysis));
  for (char c : table) stream.tableBytes(std::string_view(&c, 1));
  stream.tableEnded();
  stream.messagesRead(readParseMessages(messages));
  size_t line = 0;
  for (char c : brackets) {
    stream.bracketedBytes(std::string_view(&c, 1));
    size_t end = records.find('\n', line);
    end = end == std::string_view::npos ? records.size() : end + 1;
    stream.recordBytes(records.substr(line, end - line));
    line = end;
  }
  stream.recordBytes(records.substr(line));
  stream.recordsEnded();
  stream.bracketedEnded();
  takeCollected(stream, analysis);
  return analysis;
}

// Every field of an analysis, so that two ways of making it are compared whole.
void describe(const GlossNode& node, std::string& out) {
  out += "(" + std::to_string(node.group) + std::to_string(node.word) + std::string(node.kind) +
         "|" + std::string(node.place) + "|" + std::string(node.placeRendering);
  for (const GlossNode& child : node.children) describe(child, out);
  out += ")";
}

std::string described(const Analysis& a) {
  std::string out = a.problem + "\n";
  for (const GlossSentence& s : a.sentences) {
    out += std::to_string(s.parsed) + std::to_string(s.recovered) + " " +
           std::to_string(s.firstWord) + "-" + std::to_string(s.wordEnd) + " m";
    for (int m : s.messages) out += std::to_string(m) + ",";
    for (const GlossNode& item : s.items) describe(item, out);
    out += "\n";
  }
  for (const GlossWord& w : a.words) {
    out += w.form + "|" + std::string(w.wordClass) + "|" + std::string(w.translation) + "|" +
           std::string(w.label) + "|" + std::string(w.place) + "|" + std::to_string(w.restored) +
           std::to_string(w.unknown) + std::to_string(w.skipped) + " " +
           std::to_string(w.joinedTo) + " " + std::to_string(w.line) + ":" +
           std::to_string(w.column) + " m";
    for (int m : w.messages) out += std::to_string(m) + ",";
    out += "\n";
  }
  return out;
}

// Built from the outputs whole, and from them in pieces: a copy of the second outlives the
// analysis it was copied from, as its texts point into a shared store.
TEST(Analysis, SentencesPlacesAndTranslations) {
  constexpr char kText[] = "mi klama le zarci .i do cu cu";
  constexpr char kMessages[] = "line 1, column 28, word \"cu\": expected x\n";
  std::vector<Analysis> built;
  built.push_back(buildAnalysis(kText, kTable, kBrackets, kRecords, readParseMessages(kMessages)));
  {
    Analysis pieces = builtInPieces(kText, kTable, kBrackets, kRecords, kMessages);
    built.push_back(pieces);
  }
  EXPECT_EQ(described(built[1]), described(built[0]));
  for (const Analysis& a : built) {
    SCOPED_TRACE(&a == &built[0] ? "whole" : "in pieces");
    EXPECT_EQ(a.problem, "");
    ASSERT_EQ(a.sentences.size(), 2u);
    EXPECT_TRUE(a.sentences[0].parsed);
    EXPECT_FALSE(a.sentences[1].parsed);
    EXPECT_EQ(sentenceText(a, a.sentences[1]), "i do cu cu");
    ASSERT_EQ(a.sentences[1].messages, std::vector<int>{0});
    // The message names the second "cu", by its column.
    EXPECT_TRUE(a.words[8].messages.empty());
    EXPECT_EQ(a.words[9].messages, std::vector<int>{0});
    EXPECT_EQ(a.words[9].column, 28);
    EXPECT_EQ(a.words[0].place, "klama-1");
    EXPECT_EQ(a.words[3].place, "klama-2");
    EXPECT_EQ(a.words[1].place, "");
    EXPECT_TRUE(a.words[4].restored);
    EXPECT_EQ(a.words[3].translation, "market");
    EXPECT_EQ(a.words[4].translation, "end sumti");
    EXPECT_EQ(a.words[6].translation, "sentence link");
    EXPECT_EQ(a.words[9].translation, "selbri separator");
    const GlossNode& tail = a.sentences[0].items[0].children[1];
    EXPECT_EQ(tail.kind, "bridi-tail-3");
    EXPECT_EQ(tail.children[1].children[0].placeRendering, "destination");
  }
  // The first sentence alone, the table's root: the last sentence's places are rendered too,
  // which it has only once the walk has ended.
  std::string table(kTable);
  table.resize(table.find("11\tI"));
  std::string records(kRecords);
  records.resize(records.find("9\ti"));
  constexpr char kAlone[] = "{*klama-1* mi <klama [*klama-2* (le zarci KU) VAU]>}\r\n";
  for (const Analysis& a : {buildAnalysis("mi klama le zarci", table, kAlone, records, {}),
                            builtInPieces("mi klama le zarci", table, kAlone, records, "")}) {
    ASSERT_EQ(a.sentences.size(), 1u);
    const GlossNode& sentence = a.sentences[0].items[0];
    EXPECT_EQ(sentence.children[0].placeRendering, "goer");
    EXPECT_EQ(sentence.children[1].children[1].children[0].placeRendering, "destination");
  }
}

TEST(Analysis, AccentedVowelsKeepEveryWordsPlace) {
  // Each vowel the parser reads as a plain one, put in a word that has that vowel: the words
  // after it keep their columns (one character each, as the parser counts), and the message
  // finds the last word.
  struct Accent {
    const char* letter;  // UTF-8
    const char* word;    // the word it goes in, with "@" for the vowel
    const char* plain;
  } accents[] = {
      {"\u00e0", "kl@ma", "klama"}, {"\u00e1", "kl@ma", "klama"}, {"\u00c0", "kl@ma", "klama"},
      {"\u00c1", "kl@ma", "klama"}, {"\u00e8", "l@", "le"},       {"\u00e9", "l@", "le"},
      {"\u00c8", "l@", "le"},       {"\u00c9", "l@", "le"},       {"\u00ec", "m@", "mi"},
      {"\u00ed", "m@", "mi"},       {"\u00cc", "m@", "mi"},       {"\u00cd", "m@", "mi"},
      {"\u012d", ".@", ".i"},       {"\u012c", ".@", ".i"},       {"\u00f2", "d@", "do"},
      {"\u00f3", "d@", "do"},       {"\u00d2", "d@", "do"},       {"\u00d3", "d@", "do"},
      {"\u00f9", "c@", "cu"},       {"\u00fa", "c@", "cu"},       {"\u00d9", "c@", "cu"},
      {"\u00da", "c@", "cu"},
  };
  const std::vector<int> columns = {1, 4, 10, 13, 0, 0, 20, 22, 25, 28};
  for (const Accent& accent : accents) {
    std::string word = accent.word;
    word.replace(word.find('@'), 1, accent.letter);
    std::string text = "mi klama le zarci .i do cu cu";
    text.replace(text.find(accent.plain), std::string_view(accent.plain).size(), word);
    Analysis a = buildAnalysis(text, kTable, kBrackets, kRecords,
                               readParseMessages("line 1, column 28, word \"cu\": expected x\n"));
    ASSERT_EQ(a.words.size(), columns.size()) << text;
    for (size_t w = 0; w < columns.size(); ++w) {
      EXPECT_EQ(a.words[w].column, columns[w]) << text << ", word " << w;
      EXPECT_EQ(a.words[w].line, columns[w] ? 1 : 0) << text << ", word " << w;
    }
    EXPECT_EQ(a.words[9].messages, std::vector<int>{0}) << text;
  }
  // A comma inside a word is not in the parser's form, and the column counts it all the same.
  Analysis commas =
      buildAnalysis("mi kla,ma le zarci .i do cu cu", kTable, kBrackets, kRecords, {});
  EXPECT_EQ(commas.words[2].column, 11);
  // A quoted word keeps its accent, and is found all the same.
  Analysis quoted = buildAnalysis("la'o zoi L\u00e9on zoi .i mi",
                                  "1\tLAhO\tla'o\n2\tZOI\tzoi\n"
                                  "3\tanything\tL\u00e9on\n4\tZOI\tzoi\n5\tI\ti\n6\tKOhA\tmi\n"
                                  "7\tfragment\t1\t2\t3\t4\t5\t6\n",
                                  "(la'o zoi L\u00e9on zoi i mi)", {}, {});
  ASSERT_EQ(quoted.words.size(), 6u);
  EXPECT_EQ(quoted.words[2].column, 10);
  EXPECT_EQ(quoted.words[5].column, 22);
}

TEST(Analysis, ARunOfWordsTranslatedTogetherGoesToItsFirstWord) {
  constexpr char table[] =
      "1\tPA\tmu\n2\tPA\tno\n3\tNA\tna\n4\tA\ta\n5\tSE\tse\n6\tBRIVLA\tmorji\n"
      "7\tfragment\t1\t2\t3\t4\t5\t6\n";
  constexpr char records[] =
      "1\tmu\t\t\tCMAVO\t0\t0\t2\n2\tno\t50\tPA\tCMAVO\t0\t0\t2\n"
      "3\tna\t\t\tCMAVO\t0\t0\t4\n4\ta\tsumti only if\tNA+A\tCMAVO\t0\t0\t4\n"
      "5\tse\t\t\tCMAVO\t0\t0\t6\n6\tmorji\tfact\tSE+GISMU\tGISMU\t0\t1\t6\n";
  Analysis a = buildAnalysis("mu no na .a se morji", table, "(mu no na a se morji)", records, {});
  EXPECT_EQ(
      described(builtInPieces("mu no na .a se morji", table, "(mu no na a se morji)", records, "")),
      described(a));
  ASSERT_EQ(a.words.size(), 6u);
  std::vector<std::string> got;
  for (const GlossWord& w : a.words) {
    got.push_back(std::string(w.translation) + "|" + std::string(w.label) + "|" +
                  std::to_string(w.joinedTo));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"50|PA|-1", "||0", "sumti only if|NA+A|-1", "||2",
                                           "fact|SE+GISMU|-1", "||4"}));
  EXPECT_EQ(a.words[3].column, 11);
  EXPECT_TRUE(a.words[4].unknown);
  EXPECT_FALSE(a.words[0].unknown);
}

TEST(Analysis, DamagedInputsAreReportedNotFollowed) {
  struct Case {
    const char* name;
    std::string table, brackets, problem;
  } cases[] = {
      {"child after parent", "1\ttext\t2\n2\tKOhA\tmi\n", "", "the parse could not be read"},
      {"child used twice", "1\tKOhA\tmi\n2\tsumti\t1\t1\n", "", "the parse could not be read"},
      {"numbers out of order", "2\tKOhA\tmi\n", "", "the parse could not be read"},
      {"empty table", "", "", "the parse could not be read"},
      {"brackets of another parse", kTable, "(mi klama)",
       "the bracketed parse does not follow the node table; places are not shown"},
  };
  for (const Case& c : cases) {
    Analysis a = buildAnalysis("", c.table, c.brackets, kRecords, {});
    EXPECT_EQ(a.problem, c.problem) << c.name;
    EXPECT_EQ(described(builtInPieces("", c.table, c.brackets, kRecords, "")), described(a))
        << c.name;
  }
  EXPECT_TRUE(buildAnalysis("", "1\ttext\t\n", "", {}, {}).sentences.empty());
  EXPECT_EQ(buildAnalysis("mi", "1\tKOhA\tmi\n", "mi", "1\tmi\n", {}).problem,
            "the translation's records could not be read whole");
}

// "mi cu cu klama .i le cu .i do xenris": a stretch left out inside a sentence makes it
// recovered and marks only its words; a failed stretch (the paragraph's child) with an inner
// chunk of its own stays a failed sentence, none of its words skipped; a message whose word is
// not found goes to the next sentence that has an error, a recovered one too.
TEST(Analysis, LeftOutWordsAndFailedStretchesAreToldApart) {
  constexpr char table[] =
      "1\tKOhA\tmi\n2\tCU\tcu\n3\tCU\tcu\n4\tunparsed\t3\n5\tBRIVLA\tklama\n"
      "6\tsentence\t1\t2\t4\t5\n7\tI\ti\n8\tLE\tle\n9\tCU\tcu\n10\tunparsed\t8\t9\n"
      "11\tunparsed\t10\n12\tI\ti\n13\tKOhA\tdo\n14\tCMENE\txenris\n15\tunparsed\t14\n"
      "16\tsentence\t13\t15\n17\tparagraph\t6\t7\t11\t12\t16\n18\ttext\t17\n";
  Analysis a = buildAnalysis("mi cu cu klama .i le cu .i do xenris", table, "", {},
                             readParseMessages("line 1, column 99, word \"x\": y\n"));
  ASSERT_EQ(a.sentences.size(), 3u);
  struct Row {
    bool parsed, recovered;
    std::string leftOut;
  } rows[] = {{true, true, "\"cu\""}, {false, false, ""}, {true, true, "\"xenris\""}};
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(a.sentences[s].parsed, rows[s].parsed) << s;
    EXPECT_EQ(a.sentences[s].recovered, rows[s].recovered) << s;
    EXPECT_EQ(leftOutWords(a, a.sentences[s]), rows[s].leftOut) << s;
  }
  std::vector<bool> skipped;
  for (const GlossWord& w : a.words) skipped.push_back(w.skipped);
  EXPECT_EQ(skipped, (std::vector<bool>{false, false, true, false, false, false, false, false,
                                        false, true}));
  EXPECT_EQ(a.sentences[0].messages, std::vector<int>{0});
}

}  // namespace
}  // namespace vin::gloss
