// Word splitting and the token stage, checked against the cases worked out for the language's
// morphology: how chunks split into words and which class each word gets.
#include "parser/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/token_stream.h"
#include "parser/word_shape.h"

namespace vin::parser {

namespace {

// "word/CLASS word/CLASS ..." for the words of the splitter.
std::string splitWords(std::string_view text) {
  WordStore store{std::string(text), {}, {}};
  Lexer lexer(&store);
  RawWord w;
  std::string out;
  while (lexer.next(&w)) {
    if (!out.empty()) out += ' ';
    out += lexer.textOf(w);
    out += '/';
    out += className(w.cls);
  }
  return out;
}

// The grammar's tokens after the token stage: "word" for a one-word token, "[CLASS a b]" for a
// token of several words.
std::string tokenText(std::string_view text) {
  TokenStream ts = readTokens(std::string(text));
  std::string out;
  for (size_t i = 0; i < ts.tokens.size(); ++i) {
    const Token& t = ts.tokens[i];
    if (t.cls == WordClass::End) break;
    if (!out.empty()) out += ' ';
    if (ts.partCount(i) == 1) {
      out += ts.textOf(ts.parts[t.firstPart]);
      continue;
    }
    out += '[';
    out += className(t.cls);
    for (uint32_t k = 0; k < ts.partCount(i); ++k) {
      out += ' ';
      out += ts.textOf(ts.parts[t.firstPart + k]);
    }
    out += ']';
  }
  return out;
}

struct SplitCase {
  const char* text;
  const char* words;
};

TEST(LexerTest, MorphologyTable) {
  const SplitCase cases[] = {
      {".i.ai.i.ai.o", "i/I ai/UI i/I ai/UI o/A"},
      {".i,ai,i,ai,on.", "iaiiaion/CMENE"},
      {"meiin.", "meiin/CMENE"},
      {"djeimz.", "djeimz/unlexable"},
      {"djeimyz.", "djeimyz/CMENE"},
      {"brlgan.", "brlgan/CMENE"},
      {"rl.", "rl/CMENE"},
      {"DJOsefin.", "djosefin/CMENE"},
      {".iseci'i", "i/I se/SE ci'i/PA"},
      {"punaijecanai", "pu/PU nai/NAI je/JA ca/PU nai/NAI"},
      {"ki'e.u'e", "ki'e/COI u'e/UI"},
      {"ki'e'u'e", "ki'e'u'e/CMAVO"},
      {"da'amei", "da'a/PA mei/MOI"},
      {"lenu", "le/LE nu/NU"},
      {".y.", "y/Y"},
      {".y'y.", "y'y/BY"},
      {"ro'ire'o", "ro'i/UI re'o/FAhA"},
      {"soisai", "soi/SOI sai/CAI"},
      {"xaceru", "xa/PA ce/JOI ru/KOhA"},
      {"laplas.", "la/LA plas/CMENE"},
      {"ilanas.", "i/I la/LA nas/CMENE"},
      {"nederlants.", "nederlants/CMENE"},
      {"doimeris.", "doi/DOI meris/CMENE"},
      {"djandjonz.", "djandjonz/CMENE"},
      {"djan. djonz.", "djan/CMENE djonz/CMENE"},
      {"la dyny'abub.", "la/LA dyny'abub/CMENE"},
      {"mi'edjan.", "mi'edjan/CMENE"},
      {"zo .bab.", "zo/ZO bab/CMENE"},
      {"bisycla", "bisycla/BRIVLA"},
      {"ro'inre'o", "ro'inre'o/BRIVLA"},
      {"rokre'o", "rokre'o/BRIVLA"},
      {"soirsai", "soirsai/BRIVLA"},
      {"gerzda", "gerzda/BRIVLA"},
      {"gerkyzdani", "gerkyzdani/BRIVLA"},
      {"ge'uzda", "ge'uzda/BRIVLA"},
      {"ge'urzdani", "ge'urzdani/BRIVLA"},
      {"ge'uzdani", "ge'u/GEhU zdani/BRIVLA"},
      {"lo'irlei", "lo'irlei/BRIVLA"},
      {"lo'ilei", "lo'i/LE lei/LE"},
      {"saicli", "saicli/BRIVLA"},
      {"patyta'a", "patyta'a/BRIVLA"},
      {"patta'a", "patta'a/unlexable"},
      {"mudysiclu", "mudysiclu/BRIVLA"},
      {"mudsiclu", "mudsiclu/unlexable"},
      {"zuljma", "zuljma/BRIVLA"},
      {"zunlyjamfu", "zunlyjamfu/BRIVLA"},
      {"nunynau", "nunynau/BRIVLA"},
      {"nunnau", "nunnau/unlexable"},
      {"sairzbata'u", "sairzbata'u/BRIVLA"},
      {"zbazbasysarji", "zbazbasysarji/BRIVLA"},
      {"tosmabru", "to/TO smabru/BRIVLA"},
      {"tosymabru", "tosymabru/BRIVLA"},
      {"pasmabru", "pa/PA smabru/BRIVLA"},
      {"lenunkla", "le/LE nunkla/BRIVLA"},
      {"nunkla", "nunkla/BRIVLA"},
      {"lenanmu", "le/LE nanmu/BRIVLA"},
      {"mibarda", "mi/KOhA barda/BRIVLA"},
      {"le re no bliprenu", "le/LE re/PA no/PA bliprenu/BRIVLA"},
      {"micyclaxu", "micyclaxu/BRIVLA"},
      {"mi cy. claxu", "mi/KOhA cy/BY claxu/BRIVLA"},
      {"kobra", "kobra/BRIVLA"},
      {"sincrkobra", "sincrkobra/BRIVLA"},
      {"spageti cidjrspageti djarspageti", "spageti/BRIVLA cidjrspageti/BRIVLA djarspageti/BRIVLA"},
      {"tricrxaceru ricrxaceru saktrxaceru",
       "tricrxaceru/BRIVLA ricrxaceru/BRIVLA saktrxaceru/BRIVLA"},
      {"kuarka saskrkuarka", "kuarka/BRIVLA saskrkuarka/BRIVLA"},
      {".integrale cmacrntegrale", "integrale/BRIVLA cmacrntegrale/BRIVLA"},
      {"bangrblgaria kulnrkore,a", "bangrblgaria/BRIVLA kulnrkorea/BRIVLA"},
      {"spraile", "spraile/BRIVLA"},
      {"ktraile", "ktraile/unlexable"},
      {"trkaile", "trkaile/unlexable"},
      {"slinku'i", "slinku'i/unlexable"},
      {"paslinku'i", "paslinku'i/BRIVLA"},
      {"pastanmro", "pastanmro/BRIVLA"},
      {".esperanto", "e/A speranto/BRIVLA"},
      {"bongynanba bongnanba", "bongynanba/BRIVLA bongnanba/BRIVLA"},
      {"denpabu", "denpabu/BRIVLA"},
      {"denpa bu", "denpa/BRIVLA bu/BU"},
      {"sfofy", "sfofy/unlexable"},
      {"lerfy", "lerfy/unlexable"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(splitWords(c.text), c.words) << "input: " << c.text;
  }
}

// Every shape of combining form after each hyphen letter: y after a consonant-final form, r after
// a CVV form that begins a part of the word (the first, or the first after a y), n before r.
TEST(LexerTest, EveryCombiningFormAfterEachHyphen) {
  const SplitCase cases[] = {
      {"sedyzbasu", "sedyzbasu/BRIVLA"},              // y, then a last five-letter form
      {"sedyplipe", "sedyplipe/BRIVLA"},              // y, five-letter
      {"sedysaicli", "sedysaicli/BRIVLA"},            // y, CVV, CCV
      {"sedysa'ogau", "sedysa'ogau/BRIVLA"},          // y, CV'V, CVV
      {"sedysa'orgau", "sedysa'orgau/BRIVLA"},        // y, CV'V, r, CVV
      {"sedysoirsai", "sedysoirsai/BRIVLA"},          // y, CVV, r, CVV
      {"sedyseldja", "sedyseldja/BRIVLA"},            // y, CVC, CCV
      {"sedyzdanyplipe", "sedyzdanyplipe/BRIVLA"},    // y, four-letter, y, five-letter
      {"ge'urzdani", "ge'urzdani/BRIVLA"},            // r, five-letter
      {"ge'urzda", "ge'urzda/BRIVLA"},                // r, CCV
      {"ge'urgau", "ge'urgau/BRIVLA"},                // r, CVV
      {"ge'ursa'o", "ge'ursa'o/BRIVLA"},              // r, CV'V
      {"ge'urselzda", "ge'urselzda/BRIVLA"},          // r, CVC
      {"ge'urzdanyplipe", "ge'urzdanyplipe/BRIVLA"},  // r, four-letter
      {"ro'inre'o", "ro'inre'o/BRIVLA"},              // n, CV'V
      {"ro'inrai", "ro'inrai/BRIVLA"},                // n, CVV
      {"ro'inrelzda", "ro'inrelzda/BRIVLA"},          // n, CVC
      {"ro'inremna", "ro'inremna/BRIVLA"},            // n, five-letter
      {"ro'inrinkyplipe", "ro'inrinkyplipe/BRIVLA"},  // n, four-letter
      // r and n stay hyphens of a part's first CVV form only.
      {"sedyzdasa'orgau", "se/SE dy/BY zdasa'orgau/BRIVLA"},
      {"sedysa'oi", "se/SE dy/BY sa'oi/CMAVO"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(splitWords(c.text), c.words) << "input: " << c.text;
  }
}

// Which rejected words may stand where a predicate word goes.
TEST(LexerTest, PredicateOutline) {
  const struct {
    const char* word;
    bool outline;
  } cases[] = {
      {"tedskepre", true},  {"sincrboa", true},  {"tolcicgau", true}, {"tced'ei", true},
      {"brodyy'a", true},   {"baoa", false},     {"xenris", false},   {"brody", false},
      {"ĉevalo", false},    {"mlatu'", false},   {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasPredicateOutline(c.word), c.outline) << c.word;
}

TEST(LexerTest, MarksDigitsCapitalsAndForeignLetters) {
  const SplitCase cases[] = {
      // Typographic marks only punctuate: they are pauses.
      {"«lu mi klama li'u» —sei", "lu/LU mi/KOhA klama/BRIVLA li'u/LIhU sei/SEI"},
      {"mi klama? do! (to", "mi/KOhA klama/BRIVLA do/KOhA to/TO"},
      // A dash between a letter and the same letter draws the sound out: it stays in the word.
      {"sta\xE2\x80\x93"
       "asu do'u\xE2\x80\x94sei",
       "sta\xE2\x80\x93"
       "asu/unlexable do'u/DOhU sei/SEI"},
      {"me-elbi", "me-elbi/unlexable"},
      // The typographic apostrophe is the apostrophe.
      {"ki\xE2\x80\x99"
       "e",
       "ki'e/COI"},
      // Digits are the number words they stand for.
      {"2006", "re/PA no/PA no/PA xa/PA"},
      {"li 3moi", "li/LI ci/PA moi/MOI"},
      // Capitals fold to lower case.
      {"MI KLAMA", "mi/KOhA klama/BRIVLA"},
      // Letters that are not of the language keep their chunk whole, as an unlexable word.
      {"mi hello do", "mi/KOhA hello/unlexable do/KOhA"},
      {"m\xC3\xBCller", "m\xC3\xBCller/unlexable"},
      {"mi \xC3\xB1u", "mi/KOhA \xC3\xB1u/unlexable"},
      // A vowel with a stress or length accent is the plain vowel, small or capital.
      {"kl\xC3\xA0ma kl\xC3\xA1ma d\xC3\xA8 d\xC3\xA9 m\xC3\xAC m\xC3\xAD",
       "klama/BRIVLA klama/BRIVLA de/KOhA de/KOhA mi/KOhA mi/KOhA"},
      {"c\xC3\xB2 c\xC3\xB3 c\xC3\xB9 c\xC3\xBA .\xC4\xAD .\xC4\xAC",
       "co/CO co/CO cu/CU cu/CU i/I i/I"},
      {"KL\xC3\x80MA KL\xC3\x81MA D\xC3\x88 D\xC3\x89 M\xC3\x8C M\xC3\x8D",
       "klama/BRIVLA klama/BRIVLA de/KOhA de/KOhA mi/KOhA mi/KOhA"},
      {"C\xC3\x92 C\xC3\x93 C\xC3\x99 C\xC3\x9A", "co/CO co/CO cu/CU cu/CU"},
      {"la djÁn.", "la/LA djan/CMENE"},
      {"ma'", "ma'/unlexable"},
      // A drawn-out hesitation is the hesitation word.
      {".yyyy.", "yyyy/Y"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(splitWords(c.text), c.words) << "input: " << c.text;
  }
}

TEST(LexerTest, PositionsCountCharactersPerLine) {
  TokenStream ts = readTokens(
      "mi\n  \xC2\xAB"
      "Klama");
  ASSERT_EQ(ts.parts.size(), 2u);
  TextPosition p = ts.whereOf(ts.parts[0]);
  EXPECT_EQ(p.line, 1);
  EXPECT_EQ(p.column, 1);
  p = ts.whereOf(ts.parts[1]);  // a word with a capital is written apart from the source
  EXPECT_EQ(ts.textOf(ts.parts[1]), "klama");
  EXPECT_EQ(p.line, 2);
  EXPECT_EQ(p.column, 4);  // after two blanks and the one character «
}

TEST(TokenStreamTest, QuotationsErasureAndAbsorption) {
  const SplitCase cases[] = {
      {"zo si cu cmavo", "zo si cu cmavo"},
      {"zo lenu", "zo le nu"},
      {"ti gerku si mlatu", "ti mlatu"},
      {"ta blanu zdani si si xekri zdani", "ta xekri zdani"},
      {"zo .bab. se cmene zo si si si la bab.", "zo bab se cmene la bab"},
      {"mi se cmene zo .djan. si si zo .djordj.", "mi se cmene zo djordj"},
      {"mi cusku zoi fy. gy. .fy. si si si si zo .djan.", "mi cusku zo djan"},
      {"mi viska le blanu zdan. sa le xekri zdani", "mi viska le xekri zdani"},
      {"mi viska le sa .i mi cusku zo .djan.", "i mi cusku zo djan"},
      {"zoi gy. John is a man .gy. cu glico jufra", "zoi gy John is a man gy cu glico jufra"},
      {"la'o dy. Goethe .dy.", "la'o dy Goethe dy"},
      {"lo'u viska le le'u", "lo'u viska le le'u"},
      {"lo'u zo le'u le'u", "lo'u zo le'u le'u"},
      {"bridi zei valsi", "[BRIVLA bridi zei valsi]"},
      {"na'e zei .a zei na'e zei by. zei livgyterbilma",
       "[BRIVLA na'e zei a zei na'e zei by zei livgyterbilma]"},
      {".abu .abubu zo bu", "[BY a bu] [BY a bu bu] zo bu"},
      {".y.bu", "[BY y bu]"},
      {"mi viska la ba'e .djordj.", "mi viska la [CMENE ba'e djordj]"},
      {"mi .ui nai klama", "[KOhA mi ui nai] klama"},
      {"mi .y. klama", "[KOhA mi y] klama"},
      {"mi klama fa'o li'u ku", "mi klama"},
      {"zo fa'o cu cmavo", "zo fa'o cu cmavo"},
      {".ui mi klama", "ui mi klama"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(tokenText(c.text), c.words) << "input: " << c.text;
  }
}

TEST(TokenStreamTest, QuotedWordsHaveNoClassOfTheirOwn) {
  TokenStream ts = readTokens("zo fa lo'u fa le'u");
  ASSERT_EQ(ts.tokens.size(), 6u);
  EXPECT_EQ(ts.tokens[1].cls, WordClass::AnyWord);
  EXPECT_EQ(ts.tokens[3].cls, WordClass::AnyWord);
}

TEST(TokenStreamTest, FahoEndsTheTextWithANote) {
  TokenStream ts = readTokens("mi klama fa'o li'u ku");
  ASSERT_EQ(ts.diagnostics.size(), 1u);
  EXPECT_EQ(formatMessage(ts.diagnostics[0].where, ts.diagnostics[0].word, ts.diagnostics[0].code),
            "line 1, column 10, word \"fa'o\": the text after it is not parsed");
  EXPECT_GE(ts.fahoPart, 0);
}

struct DiagnosticCase {
  const char* text;
  const char* message;
};

TEST(TokenStreamTest, MessagesOfTheTokenStage) {
  const DiagnosticCase cases[] = {
      // A word rejected for its shape says why, naming the letters at fault.
      {"mi ktraile",
       "line 1, column 4, word \"ktraile\": not a word of the language: no word may begin with "
       "the consonants \"kt\""},
      {"brdi",
       "line 1, column 1, word \"brdi\": not a word of the language: no word may begin with "
       "the consonants \"brd\""},
      {"tedskepre",
       "line 1, column 1, word \"tedskepre\": not a word of the language: no word may hold the "
       "consonants \"ds\""},
      {"mi tricrbaobao",
       "line 1, column 4, word \"tricrbaobao\": not a word of the language: an apostrophe or a "
       "comma must stand between the vowels \"ao\""},
      {"spa",
       "line 1, column 1, word \"spa\": not a word of the language: a vowel is missing (a "
       "word with a consonant pair has two syllables or more)"},
      {"mi bla'ndi",
       "line 1, column 4, word \"bla'ndi\": not a word of the language: an apostrophe must stand "
       "between two vowels"},
      {"mlatuy",
       "line 1, column 1, word \"mlatuy\": not a word of the language: its letters make "
       "no structure word, root, compound or borrowing"},
      // Shaped like a structure word, but not one; inside a quotation it is only quoted.
      {"xo'ei klama zo xo'ei", "line 1, column 1, word \"xo'ei\": not a known structure word"},
      {"mi h\xC3\xA9llo",
       "line 1, column 4, word \"h\xC3\xA9llo\": not a word of the language: it holds a character "
       "that is not a letter of the language"},
      {"djeimz.",
       "line 1, column 1, word \"djeimz\": not a good name: it holds a consonant pair "
       "that is not permissible"},
      {"zoi gy. mi",
       "line 1, column 5, word \"gy\": the quotation is never closed: its "
       "delimiter does not come back"},
      {"lo'u mi klama", "line 1, column 1, word \"lo'u\": the quotation is never closed by le'u"},
      {"si mi",
       "line 1, column 1, word \"si\": there is no word before it to erase; it is dropped"},
      {"bu mi", "line 1, column 1, word \"bu\": there is no word before it to make a letter of"},
      {"mi zei", "line 1, column 4, word \"zei\": it needs a word on each side to join"},
      {"mi ba'e", "line 1, column 4, word \"ba'e\": there is no word after it to mark"},
      {"mi su do", "line 1, column 4, word \"su\": it erases the text before it"},
  };
  for (const DiagnosticCase& c : cases) {
    TokenStream ts = readTokens(c.text);
    ASSERT_EQ(ts.diagnostics.size(), 1u) << "input: " << c.text;
    const Diagnostic& d = ts.diagnostics[0];
    EXPECT_EQ(formatMessage(d.where, d.word, d.code, d.detail), c.message) << "input: " << c.text;
  }
}

}  // namespace

}  // namespace vin::parser
