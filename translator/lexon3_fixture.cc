// The fixture vocabulary is a handful of words, enough for every path of the translator: a
// converter with an "m" code and its converted predicate, one-digit and two-digit numbers, the
// MAHOGRI compounds na+ku and na.e, combining forms for brivla, tairgau, ba'urtadji and
// tosmabru, and place renderings with an empty value among them.
#include "translator/lexon3_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lexdata/dictionary_compiler.h"
#include "translator/command_line.h"

namespace vin {

// Supplies the translator tests with small dictionaries and with states that are ready to run. The
// source lists are tab-separated text that WriteFixtureDictionaries compiles into a directory;
// LoadFixtureLexicon needs that directory filled first. OpenFixtureState is independent of the
// dictionaries and prepares options, input and output for one parse. Tests compare translations,
// labels and column widths literally, so changing an entry here can change expected rows.
const std::string_view kFixtureCmavo =
    "# word\tlabel\ttranslation\tcode\n"
    "le\tLE\tthe\t\n"
    "lo\tLE\ta\t\n"
    "ku\tKU\tend-sumti\t\n"
    "ku'o\tKUhO\tend-rel\t\n"
    "vau\tVAU\tend-bridi\t\n"
    "i\tI\tso\t\n"
    "ni'o\tNIhO\tnew-topic\t\n"
    "zoi\tZOI\tquote\t\n"
    "se\tSE\t2nd-conv\tm\n"
    "na\tNA\tnot\tm\n"
    "e\tA\tand\t\n"
    "pa\tPA\t1\t\n"
    "re\tPA\t2\t\n"
    "ci\tPA\t3\t\n"
    "dau\tPA\t10\t\n"
    "mi\tKOhA\tI\t\n"
    "do\tKOhA\tyou\t\n"
    "cu\tCU\t \t\n"
    "fa'a\tFAhA\ttoward\t\n";

// "mlatu" is listed here, but "se mlatu" has no entry in kFixtureSebrivla; the held-chain tests
// use that pair as their miss.
const std::string_view kFixtureGismu =
    "# word\ttranslation\tplaces\tcode\n"
    "klama\tgo\t1 2 3 4 5\tv\n"
    "citka\teat\t1 2 0 0 0\tv\n"
    "mlatu\tcat\t1 2 0 0 0\tn\n"
    "gerku\tdog\t1 2 0 0 0\tn\n"
    "barda\tbig\t1 2 3 0 0\ta\n"
    "zarci\tmarket\t1 2 3 0 0\tn\n"
    "plise\tapple\t1 2 0 0 0\tn\n"
    "cmalu\tsmall\t1 2 3 0 0\ta\n"
    "dinju\tbuilding\t1 2 3 0 0\tn\n"
    "bridi\tpredicate\t1 2 3 0 0\tn\n"
    "valsi\tword\t1 2 3 0 0\tn\n"
    "tarmi\tshape\t1 2 0 0 0\tn\n"
    "gasnu\tdo\t1 2 0 0 0\tv\n"
    "bacru\tsay aloud\t1 2 0 0 0\tv\n"
    "tadji\tmethod\t1 2 3 0 0\tn\n"
    "tordu\tshort\t1 2 3 0 0\ta\n"
    "mabru\tmammal\t1 0 0 0 0\tn\n";

// Keys are spelled as chainStep builds them, with a period only between two vowels.
const std::string_view kFixtureMahogri =
    "# key\ttranslation\tcode\n"
    "na.e\tand-not\tm\n"
    "naku\tit-is-false\tx\n";

// Each root is an entry of kFixtureGismu, except "se", which comes from kFixtureCmavo.
const std::string_view kFixtureRafsi =
    "# form\troot word\n"
    "ba'u\tbacru\n"
    "bri\tbridi\n"
    "gau\tgasnu\n"
    "mabru\tmabru\n"
    "plis\tplise\n"
    "sel\tse\n"
    "tadji\ttadji\n"
    "tai\ttarmi\n"
    "tos\ttordu\n"
    "vla\tvalsi\n";

// A key is a word, a hyphen and a place number, matching a parse token such as *klama-1*.
const std::string_view kFixturePrep =
    "# key\tvalue\n"
    "citka-1\teater\n"
    "citka-2\tfood\n"
    "klama-1\tgoer\n"
    "klama-2\tdestination\n"
    "klama-5\t\n";

// Keys have one blank between converter and predicate, the form in which chainStep looks them up.
const std::string_view kFixtureSebrivla =
    "# key\tvalue\n"
    "se klama\tdestination-of\n"
    "se citka\tfood-of\n";

bool WriteFixtureDictionaries(const std::string& dir, std::string& message) {
  struct List {
    ListKind kind;
    std::string_view text;
    std::string_view name;
  };
  const List lists[] = {
      {ListKind::kCmavo, kFixtureCmavo, "cmavo.tsv"},
      {ListKind::kGismu, kFixtureGismu, "gismu.tsv"},
      {ListKind::kMahogri, kFixtureMahogri, "mahogri.tsv"},
      {ListKind::kRafsi, kFixtureRafsi, "rafsi.tsv"},
      {ListKind::kPrep, kFixturePrep, "prep.tsv"},
      {ListKind::kSebrivla, kFixtureSebrivla, "sebrivla.tsv"},
  };
  // Stops at the first list refused, so a false return can leave the directory partly filled.
  for (const List& list : lists) {
    if (!compileList(list.kind, list.text, list.name, dir, message)) return false;
  }
  return true;
}

// The lexicon lives on the heap and so keeps one address, which matters because compoundSources
// hands out pointers to its members.
std::unique_ptr<Lexicon> LoadFixtureLexicon(const std::string& dir) {
  auto lexicon = std::make_unique<Lexicon>(dir);
  for (Dictionary* d : {&lexicon->cmavo, &lexicon->gismu, &lexicon->mahogri}) {
    loadData(*d);
    loadIndex(*d);
  }
  loadCombiningForms(lexicon->forms, dir + "/" + std::string(kCombiningFormFileName));
  openTable(lexicon->prep, dir + "/" + std::string(kPrepTableName), TableChecks::kUnchecked);
  openTable(lexicon->sebrivla, dir + "/" + std::string(kSebrivlaTableName), TableChecks::kChecked);
  return lexicon;
}

// The options are read before setFormat, which works from them, and the parse is written before it
// is opened. The files lie in dir, so the tests declare the ScratchDir first and the state is
// destroyed before it.
std::unique_ptr<TranslatorState> OpenFixtureState(const ScratchDir& dir, std::string_view parse,
                                                  const std::vector<std::string_view>& parameters) {
  auto state = std::make_unique<TranslatorState>();
  readOptions(*state, parameters);
  setFormat(*state);
  WriteFileText(dir.file("parse.txt"), parse);
  state->input.openRead(dir.file("parse.txt"));
  // An empty parse is at its end as soon as it is opened, so the flag is set here and not left at
  // its default.
  state->endOfInput = state->input.eof();
  state->output.create(dir.file("out.txt"));
  return state;
}

WordClass wordClassNamed(std::string_view name) {
  // The scan relies on kSkip having the highest value in WordClass; a class numbered after it
  // would come back as kNone.
  for (int i = 0; i <= static_cast<int>(WordClass::kSkip); ++i) {
    WordClass wordClass = static_cast<WordClass>(i);
    if (wordClassName(wordClass) == name) return wordClass;
  }
  return WordClass::kNone;
}

}  // namespace vin
