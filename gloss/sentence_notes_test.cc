#include "gloss/sentence_notes.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace vin::gloss {
namespace {

// "mi klama .i la xenris klama .i le cu" with "xenris" left out and the last sentence failed:
// just the words and sentences the notes read.
// Without `links` the sentences are texts of their own, with no link between them.
TextSentences threeSentences(std::vector<bool> skipped = {false, false, false, false, false, true,
                                                          false, false, false, false, false},
                             bool links = true) {
  TextSentences t;
  const char* forms[] = {"mi",    "klama", "VAU", "i",  "la", "xenris",
                         "klama", "VAU",   "i",   "le", "cu"};
  for (size_t w = 0; w < std::size(forms); ++w) {
    bool link = w == 3 || w == 8;
    t.words.add(link && !links ? "" : forms[w], w == 2 || w == 7);
    if (skipped[w]) t.words.setSkipped(w);
  }
  t.sentences = {{true, false, 0, 3}, {true, true, 3, 8}, {false, false, 8, 11}};
  return t;
}

TEST(SentenceNotes, EachSentenceFindsTheLineOfItsFirstWord) {
  TextSentences a = threeSentences();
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
  EXPECT_EQ(sentenceStarts(SplitLines(joined), threeSentences(std::vector<bool>(11), false)),
            (std::vector<SentenceStart>{{0, 0}, {0, 27}, {0, 59}}));
}

TEST(SentenceNotes, NotesNameTheLeftOutWordsOrTheFailedText) {
  TextSentences a = threeSentences();
  EXPECT_EQ(sentenceNote(a, a.sentences[0]), "");
  EXPECT_EQ(sentenceNote(a, a.sentences[1]),
            "parsed with \"xenris\" left out: glossed word by word, the rest keeps its grammar");
  EXPECT_EQ(sentenceNote(a, a.sentences[2]),
            "not parsed, so glossed word by word without its grammar: i le cu");
  // Stretches apart are named apart; words of one stretch together.
  std::vector<bool> apart(11, false), together(11, false);
  apart[4] = apart[6] = together[4] = together[5] = together[6] = true;
  EXPECT_EQ(leftOutWords(threeSentences(apart), a.sentences[1]), "\"la\" and \"klama\"");
  EXPECT_EQ(leftOutWords(threeSentences(together), a.sentences[1]), "\"la xenris klama\"");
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
      {"a word longer than a line",
       "a bbbbbbbbbbbbbbb c",
       12,
       {"!! a", "   bbbbbbbbbbbbbbb", "   c"}},
      {"blanks in a row", "a  b", 12, {"!! a b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapNote(c.note, c.width), c.lines) << c.name;
}

}  // namespace
}  // namespace vin::gloss
