// The settings of vingloss, read from GNU-style options: the choices vindrer3 offers under their
// long names, the kind of output, and where it goes. The same letters vindrer3 hands to brakit
// and lexon3 come out of them, so both front ends give the same translation.
#ifndef VIN_GLOSS_GLOSS_OPTIONS_H_
#define VIN_GLOSS_GLOSS_OPTIONS_H_

#include <span>
#include <string>
#include <vector>

namespace vin::gloss {

enum class OutputKind { kText, kJson, kHtml, kServe, kDefine };

struct GlossOptions {
  bool numbers = false;  // a numbering line under every line of the parse
  char format = '2';     // lexon3's rows: 1 numbers, word, translation, label; 3 no word row
  bool terminators = false;
  bool sentenceBlocks = false;
  bool punctuation = false;  // the brackets of the parse kept in the translation
  // Compounds the place list lacks get place renderings derived from their parts (lexon3 -d).
  bool derivedPlaces = true;
  // Each line of the input is a text of its own (parser -l): a sentence list, a dialogue.
  bool lines = false;
  bool strict = false;       // a word that no dictionary holds makes the status 1
  std::string keepWork;      // a directory for the work files, empty to keep none
  std::string output;        // -o FILE, empty for standard output
  OutputKind kind = OutputKind::kText;
  int port = 8080;
  char layout = 'a';  // of --html: 'a' chosen by the text's length, 'b' boxes, 'r' reading
  bool help = false;
  bool version = false;
  std::vector<std::string> files;  // "-" is standard input; the words to look up for kDefine
};

struct OptionsResult {
  GlossOptions options;
  std::string error;  // empty when the command line was good
};

// Reads the parameters after the program's name. Numbering lines and format 1 go together (format
// 1 reads a numbering line under every line), as in vindrer3, and both keep the brackets.
OptionsResult readGlossOptions(std::span<const std::string> params);

// The lexon3 parameters after "i=... o=... -" for these settings.
std::vector<std::string> lexonFlags(const GlossOptions& options);

extern const char kGlossUsage[];
// The first line of kGlossUsage, shown with a refusal of the command line.
extern const char kGlossUsageLine[];

}  // namespace vin::gloss

#endif  // VIN_GLOSS_GLOSS_OPTIONS_H_
