#include "gloss/sentence_notes.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace vin::gloss {
namespace {

// "mi klama .i la xenris klama .i le cu" with "xenris" left out and the last sentence failed:
// just the words and sentences the notes read.
Analysis threeSentences() {
  Analysis a;
  for (const char* form : {"mi", "klama", "VAU", "i", "la", "xenris", "klama", "VAU", "i", "le",
                           "cu"}) {
    a.words.emplace_back();
    a.words.back().form = form;
  }
  a.words[2].restored = a.words[7].restored = true;
  a.words[5].skipped = true;
  a.sentences.resize(3);
  for (int s = 0; s < 3; ++s) {
    a.sentences[s].firstWord = s == 0 ? 0 : 3 + (s - 1) * 5;
    a.sentences[s].wordEnd = s == 0 ? 3 : s == 1 ? 8 : 11;
  }
  a.sentences[1].recovered = true;
  a.sentences[2].parsed = false;
  return a;
}

TEST(SentenceNotes, EachSentenceFindsTheLineOfItsFirstWord) {
  Analysis a = threeSentences();
  // "la" stands inside "*klama-1*" before it stands as a word: only the whole token counts.
  std::string formatted =
      " ({*klama-1* mi klama VAU}\n\ni {*klama-1* la xenris klama\n VAU}\n\ni (le cu))\n";
  std::vector<std::string_view> lines = SplitLines(formatted);
  auto lineOf = [](const std::vector<SentenceStart>& starts) {
    std::vector<size_t> out;
    for (const SentenceStart& s : starts) out.push_back(s.line);
    return out;
  };
  EXPECT_EQ(lineOf(sentenceStarts(lines, a)), (std::vector<size_t>{0, 2, 5}));
  // A sentence none of whose words is in the parse keeps to the one before it.
  std::string cut = " ({*klama-1* mi klama VAU}\n\ni {*klama-1* la xenris klama\n VAU}\n";
  EXPECT_EQ(lineOf(sentenceStarts(SplitLines(cut), a)), (std::vector<size_t>{0, 2, 2}));
  // Sentences on one line (texts of their own, with no link between them): each begins at its
  // annotations and brackets.
  std::string joined = " ({*klama-1* mi klama VAU} {*klama-1* la xenris klama VAU} (le cu))\n";
  a.words[3].form = a.words[8].form = "";
  EXPECT_EQ(sentenceStarts(SplitLines(joined), a),
            (std::vector<SentenceStart>{{0, 0}, {0, 27}, {0, 59}}));
}

TEST(SentenceNotes, NotesNameTheLeftOutWordsOrTheFailedText) {
  Analysis a = threeSentences();
  EXPECT_EQ(sentenceNote(a, a.sentences[0]), "");
  EXPECT_EQ(sentenceNote(a, a.sentences[1]),
            "parsed with \"xenris\" left out: glossed word by word, the rest keeps its grammar");
  EXPECT_EQ(sentenceNote(a, a.sentences[2]),
            "not parsed, so glossed word by word without its grammar: i le cu");
  // Stretches apart are named apart; words of one stretch together.
  a.words[4].skipped = a.words[6].skipped = true;
  a.words[5].skipped = false;
  EXPECT_EQ(leftOutWords(a, a.sentences[1]), "\"la\" and \"klama\"");
  a.words[5].skipped = true;
  EXPECT_EQ(leftOutWords(a, a.sentences[1]), "\"la xenris klama\"");
}

TEST(SentenceNotes, WrapsAtTheWidthOnBothSides) {
  struct Case {
    const char* name;
    std::string note;
    size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits exactly", "aaaa bbbb", 12, {"!! aaaa bbbb"}},
      {"one over", "aaaa bbbbb", 12, {"!! aaaa", "   bbbbb"}},
      {"a word longer than a line", "a bbbbbbbbbbbbbbb c", 12, {"!! a", "   bbbbbbbbbbbbbbb", "   c"}},
      {"blanks in a row", "a  b", 12, {"!! a b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapNote(c.note, c.width), c.lines) << c.name;
}

}  // namespace
}  // namespace vin::gloss
