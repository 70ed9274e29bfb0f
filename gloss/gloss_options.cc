// The option reader: long options with "=" or a separate value, short -o and -h, "--" ending
// the options; every refusal names the option and what was wrong with it.
#include "gloss/gloss_options.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace vin::gloss {

// The text is a second copy, so a change to the first line of kGlossUsage must be made here too.
const char kGlossUsageLine[] = "Usage: vingloss [OPTIONS] [FILE...]\n";

// The defaults named here, format 2 and port 8080, are written by hand and must agree with the
// initial values in GlossOptions.
const char kGlossUsage[] =
    "Usage: vingloss [OPTIONS] [FILE...]\n"
    "       vingloss --define WORD...\n"
    "Glosses text in the logical language word by word and shows its grammar: the formatted\n"
    "parse, then the translation (word, translation, label). Reads the files, or standard input\n"
    "when there are none or a file is \"-\".\n"
    "\n"
    "  -o, --output=FILE      write to FILE instead of standard output\n"
    "      --numbers          a numbering line under every line of the parse, and the brackets\n"
    "                         and numbers in the translation (the same as --format=1)\n"
    "      --format=1|2|3     rows of the translation: 1 bracket numbers, word, translation,\n"
    "                         label; 2 word, translation, label (default); 3 translation, label\n"
    "      --terminators      show the terminators the text left out (restored by the parser)\n"
    "      --sentence-blocks  start a new block of the translation at every sentence\n"
    "      --punctuation      keep the brackets of the parse in the translation\n"
    "      --no-derived-places  leave a compound's places blank when the place list lacks\n"
    "                         them, instead of deriving them from its parts (marked ~)\n"
    "      --lines            read each line as a text of its own (a list of sentences,\n"
    "                         a dialogue): an error never reaches past its line\n"
    "      --keep-work=DIR    copy the work files of every stage into DIR\n"
    "      --strict           a word that no dictionary holds counts as a fault (status 1)\n"
    "      --json             the analysis as JSON, one object per sentence\n"
    "      --html             the analysis as one self-contained HTML page\n"
    "      --layout=boxes|reading  of --html: nested boxes, or a page that reads as a page\n"
    "                         (the default for texts of more than three sentences)\n"
    "      --serve            a local web page on 127.0.0.1 to type text and see its picture\n"
    "      --port=N           the port of --serve (default 8080; 0 picks a free one)\n"
    "      --define           print the dictionary entries of the words given instead: a\n"
    "                         root's place structure, a structure word's definition, a\n"
    "                         compound's parts and places\n"
    "  -h, --help             show this help\n"
    "      --version          show the version\n"
    "\n"
    "Exit status: 0 all text parsed, 1 some text did not parse (it is still glossed, and\n"
    "marked) or, with --strict, a word is in no dictionary, 2 a usage or file error. The data files are looked for in $VINDRER_DATA, then in\n"
    "../share/vindrer and ../run beside the program.\n";

namespace {

// One pass over the parameters. `next` is shared: run() and value() both advance it, so a
// parameter taken as an option's value is not read again as a file or an option. `params` is only
// a view, and the caller's strings must outlive the reader.
struct Reader {
  std::span<const std::string> params;
  size_t next = 0;
  OptionsResult result;
  std::string kindOption;  // the option that chose the kind of output, empty for text
  // Needed apart from the port itself, since --port=8080 leaves the same number as no option at
  // all.
  bool portGiven = false;
  bool layoutGiven = false;

  // Keeps the first error and drops later ones. It returns false so that a reader can refuse with
  // a single "return fail(...)".
  bool fail(std::string text) {
    if (result.error.empty()) result.error = std::move(text);
    return false;
  }

  // The value of an option that needs one: after "=", or the next parameter.
  std::optional<std::string> value(std::string_view name, std::optional<std::string_view> inline_) {
    // An empty text after "=" still counts as a value here; an option that cannot use one has to
    // refuse it itself.
    if (inline_) return std::string(*inline_);
    if (next >= params.size()) {
      fail("option " + std::string(name) + " needs a value");
      return std::nullopt;
    }
    // The next parameter is taken whatever it looks like: "-o --json" names a file "--json" and
    // leaves the kind of output alone.
    return params[next++];
  }

  // Even "--numbers=" is refused, because the empty text after "=" is a value that is present.
  bool noValue(std::string_view name, std::optional<std::string_view> inline_) {
    if (inline_) return fail("option " + std::string(name) + " takes no value");
    return true;
  }

  // Returns false once an error is set, which ends the reading. A switch is set before noValue()
  // looks for a stray value, so the options may be partly filled after a refusal and mean
  // something only when the error is empty.
  bool readLong(std::string_view name, std::optional<std::string_view> inline_) {
    GlossOptions& o = result.options;
    if (name == "--numbers") {
      o.numbers = true;
      return noValue(name, inline_);
    }
    if (name == "--terminators") {
      o.terminators = true;
      return noValue(name, inline_);
    }
    if (name == "--sentence-blocks") {
      o.sentenceBlocks = true;
      return noValue(name, inline_);
    }
    if (name == "--no-derived-places") {
      o.derivedPlaces = false;
      return noValue(name, inline_);
    }
    if (name == "--lines") {
      o.lines = true;
      return noValue(name, inline_);
    }
    if (name == "--strict") {
      o.strict = true;
      return noValue(name, inline_);
    }
    if (name == "--punctuation") {
      o.punctuation = true;
      return noValue(name, inline_);
    }
    if (name == "--json" || name == "--html" || name == "--serve" || name == "--define") {
      // Two kinds of output would leave one of them unwritten without a word.
      if (!kindOption.empty() && kindOption != name) {
        return fail("options " + kindOption + " and " + std::string(name) +
                    " ask for two kinds of output: give one");
      }
      // The name is kept and not just the kind, so that a refusal can quote both options in the
      // order given. Repeating the same one is no conflict.
      kindOption = name;
      o.kind = name == "--json"    ? OutputKind::kJson
               : name == "--html"  ? OutputKind::kHtml
               : name == "--serve" ? OutputKind::kServe
                                   : OutputKind::kDefine;
      return noValue(name, inline_);
    }
    if (name == "--help") {
      o.help = true;
      return noValue(name, inline_);
    }
    if (name == "--version") {
      o.version = true;
      return noValue(name, inline_);
    }
    if (name == "--format") {
      std::optional<std::string> v = value(name, inline_);
      if (!v) return false;
      // The whole value is compared, so "12" is refused and the first character alone is then
      // enough to store.
      if (*v != "1" && *v != "2" && *v != "3") {
        return fail("option --format takes 1, 2 or 3, not \"" + *v + "\"");
      }
      o.format = (*v)[0];
      return true;
    }
    if (name == "--layout") {
      std::optional<std::string> v = value(name, inline_);
      if (!v) return false;
      if (*v != "boxes" && *v != "reading") {
        return fail("option --layout takes boxes or reading, not \"" + *v + "\"");
      }
      // Stores 'b' or 'r'. The initial 'a' cannot be asked for by name, so it stays only when the
      // option was not given.
      o.layout = (*v)[0];
      layoutGiven = true;
      return true;
    }
    if (name == "--output" || name == "--keep-work") {
      std::optional<std::string> v = value(name, inline_);
      if (!v) return false;
      // An empty name would pass for the option not being given, since empty already means
      // standard output, or no work files kept.
      if (v->empty()) return fail("option " + std::string(name) + " needs a file name");
      (name == "--output" ? o.output : o.keepWork) = *v;
      return true;
    }
    if (name == "--port") {
      std::optional<std::string> v = value(name, inline_);
      if (!v) return false;
      int port = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), port);
      // The test on `end` refuses "80x", which from_chars would otherwise read as 80. An empty
      // value or one too large for an int is caught by `ec`. Port 0 is let through, as it asks for
      // a free port.
      if (ec != std::errc() || end != v->data() + v->size() || port < 0 || port > 65535) {
        return fail("option --port takes a number from 0 to 65535, not \"" + *v + "\"");
      }
      o.port = port;
      portGiven = true;
      return true;
    }
    return fail("unknown option " + std::string(name));
  }

  // Sorts each parameter into a file or an option and stops at the first refusal. Files and
  // options may be mixed in any order until "--".
  void run() {
    bool optionsEnded = false;
    while (next < params.size()) {
      // `next` moves on before the parameter is looked at, so that value() finds the one after it.
      const std::string& param = params[next++];
      // A lone "-" is a file, as is an empty parameter. After "--" so is everything else, even
      // "--html" or a second "--".
      if (optionsEnded || param == "-" || param.empty() || param[0] != '-') {
        result.options.files.push_back(param);
      } else if (param == "--") {
        optionsEnded = true;
      } else if (param.starts_with("--")) {
        // Only the first "=" divides, so "--output=a=b" gives the value "a=b". Without one,
        // `inline_` stays unset and value() turns to the next parameter.
        size_t eq = param.find('=');
        std::string_view name(param);
        std::optional<std::string_view> inline_;
        if (eq != std::string::npos) {
          inline_ = name.substr(eq + 1);
          name = name.substr(0, eq);
        }
        if (!readLong(name, inline_)) return;
      } else if (param == "-h") {
        result.options.help = true;
      } else if (param == "-o") {
        // Both short forms go through --output, so they share its checks, and a refusal names
        // --output even where -o was typed.
        if (!readLong("--output", std::nullopt)) return;
      } else if (param.starts_with("-o")) {
        // All that follows the letter is the name: "-oX" gives "X", and "-o=X" gives "=X".
        if (!readLong("--output", std::string_view(param).substr(2))) return;
      } else {
        fail("unknown option " + param);
        return;
      }
    }
  }
};

}  // namespace

// Rules that join two options are checked only after the whole line has been read, because
// "--port=1 --serve" is as good as the other order.
OptionsResult readGlossOptions(std::span<const std::string> params) {
  Reader reader;
  reader.params = params;
  reader.run();
  GlossOptions& o = reader.result.options;
  if (reader.result.error.empty() && reader.portGiven && o.kind != OutputKind::kServe) {
    reader.fail("option --port is for --serve, which was not given");
  }
  if (reader.result.error.empty() && reader.layoutGiven && o.kind != OutputKind::kHtml) {
    reader.fail("option --layout is for --html, which was not given");
  }
  // The words to look up arrive in `files`, like any parameter that is not an option. Other kinds
  // may leave it empty.
  if (reader.result.error.empty() && o.kind == OutputKind::kDefine && o.files.empty()) {
    reader.fail("option --define needs the words to look up");
  }
  // Either setting brings the other, and numbering wins over another format wherever it stands:
  // "--format=3 --numbers" ends with format '1'.
  if (o.numbers || o.format == '1') {
    o.numbers = true;
    o.format = '1';
    o.punctuation = true;
  }
  return reader.result;
}

// The flags come out in a fixed order, whatever the order on the command line. With all defaults
// the result is just "-d", since format 2 is passed by leaving the flag out.
std::vector<std::string> lexonFlags(const GlossOptions& options) {
  std::vector<std::string> flags;
  if (options.punctuation) flags.push_back("-p");
  if (options.terminators) flags.push_back("-e");
  if (options.sentenceBlocks) flags.push_back("-b");
  if (options.derivedPlaces) flags.push_back("-d");
  // The std::string is needed: adding a char to the bare literal would move a pointer instead of
  // joining text. Format '3' gives "-f3".
  if (options.format != '2') flags.push_back(std::string("-f") + options.format);
  return flags;
}

}  // namespace vin::gloss
