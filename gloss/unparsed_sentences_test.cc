// The sentences read a line at a time are the analysis's: the same tables through both, the
// notes and the texts of the sentences that did not parse compared.
#include "gloss/unparsed_sentences.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "gloss/analysis.h"

namespace vin::gloss {
namespace {

// The texts of the sentences that did not parse whole, and every sentence's span and note.
std::vector<std::string> fromAnalysis(std::string_view table, std::vector<std::string>& notes) {
  // Appends to notes and never clears it, so the caller passes an empty vector for each table.
  Analysis analysis = buildAnalysis("", table, "", {}, {});
  std::vector<std::string> texts;
  for (const GlossSentence& sentence : analysis.sentences) {
    // A sentence with left-out words holds an unparsed node too.
    if (!sentence.parsed || sentence.recovered) texts.push_back(sentenceText(analysis, sentence));
    std::string note = std::to_string(sentence.firstWord) + "-" + std::to_string(sentence.wordEnd);
    // The wording of these notes has to match fromLines character for character, because the test
    // compares the two lists as plain strings.
    if (!sentence.parsed) note += " not parsed: " + sentenceText(analysis, sentence);
    if (sentence.recovered) note += " left out: " + leftOutWords(analysis, sentence);
    notes.push_back(note);
  }
  return texts;
}

// No value means the reader declined the table over its word order; a table it cannot read still
// yields a value, an empty list.
std::optional<std::vector<std::string>> fromLines(std::string_view table,
                                                  std::vector<std::string>& notes) {
  UnparsedSentences unparsed;
  // Lines go in one at a time in table order, and finish() is called once after the last.
  for (std::string_view line : SplitLines(table)) unparsed.addLine(line);
  std::optional<TextSentences> text = unparsed.finish();
  if (!text) return std::nullopt;
  for (const NotedSentence& sentence : text->sentences) {
    std::string note = std::to_string(sentence.firstWord) + "-" + std::to_string(sentence.wordEnd);
    if (!sentence.parsed) note += " not parsed: " + sentenceText(*text, sentence);
    if (sentence.recovered) note += " left out: " + leftOutWords(*text, sentence);
    notes.push_back(note);
  }
  // The texts come from unparsedTexts itself, while fromAnalysis picks its sentences by its own
  // condition, so comparing the two also tests that choice.
  return unparsedTexts(*text);
}

TEST(UnparsedSentences, AsTheAnalysisFindsThem) {
  struct Case {
    const char* name;
    const char* table;
    // The texts in order, empty both for a table with nothing unparsed and for an unreadable one.
    // In the first case node 9 fails over words 6, 7 and 8, and the link at node 5 goes with it,
    // giving "i do cu cu". The child number 4294967297 is 2^32 + 1: cut to 32 bits it would be 1,
    // a real node, and "mi" would wrongly appear.
    std::vector<std::string> expected;
  } const cases[] = {
      {"a link goes with the failed sentence after it",
       "1\tKOhA\tmi\n2\tBRIVLA\tklama\n3\tVAU\tVAU\n4\tsentence\t1\t2\t3\n5\tI\ti\n"
       "6\tKOhA\tdo\n7\tCU\tcu\n8\tCU\tcu\n9\tunparsed\t6\t7\t8\n10\tparagraph\t4\t5\t9\n"
       "11\ttext\t10\n",
       {"i do cu cu"}},
      {"links after the last sentence join it, restored words are left out",
       "1\tKOhA\tdo\n2\tKU\tKU\n3\tunparsed\t1\t2\n4\tI\ti\n5\tNIhO\tni'o\n6\ttext\t3\t4\t5\n",
       {"do i ni'o"}},
      {"nested containers, words left out deep in a sentence",
       "1\tKOhA\tmi\n2\tCU\tcu\n3\tunparsed\t2\n4\tsentence\t1\t3\n5\tparagraph\t4\n"
       "6\tKOhA\tko'a\n7\tsentence\t6\n8\tparagraph\t7\n9\ttext\t5\t8\n",
       {"mi cu"}},
      {"stretches left out apart and nested, a restored word among them",
       "1\tKOhA\tmi\n2\tCU\tcu\n3\tKU\tKU\n4\tunparsed\t2\t3\n5\tunparsed\t4\n"
       "6\tBRIVLA\tklama\n7\tKOhA\tdo\n8\tunparsed\t7\n9\tsentence\t1\t5\t6\t8\n"
       "10\tI\ti\n11\tKOhA\tko'a\n12\tsentence\t11\n13\ttext\t9\t10\t12\n",
       {"mi cu klama do"}},
      {"a failed leaf alone", "1\tunparsed\tzo\n", {"zo"}},
      {"everything parsed", "1\tKOhA\tmi\n2\ttext\t1\n", {}},
      {"links only", "1\tI\ti\n2\ttext\t1\n", {}},
      {"an empty text", "1\ttext\t\n", {}},
      {"carriage returns and empty lines", "1\tunparsed\tzo\r\n\r\n", {"zo"}},
      {"leading zeros in a number", "1\tKOhA\tmi\n0000000000002\tunparsed\t1\n", {"mi"}},
      {"a number past an int", "1\tKOhA\tmi\n2\tunparsed\t4294967297\n", {}},
      {"child after parent", "1\tunparsed\t2\n2\tKOhA\tmi\n", {}},
      {"child used twice", "1\tKOhA\tmi\n2\tunparsed\t1\t1\n", {}},
      {"numbers out of order", "2\tunparsed\tmi\n", {}},
      {"a word with a tab", "1\tunparsed\tmi\tdo\n", {}},
      {"no word field", "1\tunparsed\n", {}},
      {"empty table", "", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> notes, analysisNotes;
    std::optional<std::vector<std::string>> got = fromLines(c.table, notes);
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(*got, c.expected) << c.name;
    // The fixed expectation above catches an error that both readers share; this one catches a
    // difference between them.
    EXPECT_EQ(*got, fromAnalysis(c.table, analysisNotes)) << c.name;
    // Notes also cover the spans of sentences that parsed, which the texts leave out.
    EXPECT_EQ(notes, analysisNotes) << c.name;
  }
}

TEST(UnparsedSentences, ChildrenOutOfTheWordsOrderAreLeftToTheAnalysis) {
  std::vector<std::string> notes;
  // Node 3 lists word 2 before word 1. Both children exist and precede it, so the table is
  // readable, and the answer must be no value rather than an empty list.
  EXPECT_FALSE(fromLines("1\tKOhA\tmi\n2\tKOhA\tdo\n3\tunparsed\t2\t1\n", notes).has_value());
}

}  // namespace
}  // namespace vin::gloss
