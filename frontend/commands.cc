// The parameters of parser, treeform, brakit and lexon3. The work files chain them: parser
// writes vintemp.g$1, treeform turns it into vintemp.g$2, brakit into vintemp.g$3, which is shown
// and then translated.
#include "frontend/commands.h"

#include <string>

#include "frontend/batch_file.h"

namespace vin {

bool AppendsTranslations(const Options& options) {
  return options.inFile.empty() && !options.outFile.empty();
}

PipelineCommands buildCommands(const Options& options, const std::string& parserInput) {
  PipelineCommands commands;
  std::string source =
      options.inFile.empty() ? std::string(kInteractiveInputName) : options.inFile.str();
  if (!parserInput.empty()) source = parserInput;
  commands.parserArgs = "-f -t <" + source + " >vintemp.g$1";
  commands.treeformArgs = "i=vintemp.g$1 o=vintemp.g$2";
  // brakit's own -n means no numbering lines, the front end's -n asks for them.
  commands.brakitArgs =
      std::string("vintemp.g$2 vintemp.g$3") + (options.flagN == 'Y' ? "" : " -n");

  std::string lexon = "i=vintemp.g$3";
  if (AppendsTranslations(options)) {
    lexon += std::string(" o=") + kSentenceTranslationName;
  } else if (!options.outFile.empty()) {
    lexon += " o=" + options.outFile.str();
  }
  lexon += " -";
  if (options.flagP == 'Y') lexon += " -p";
  if (options.flagE == 'Y') lexon += " -e";
  if (options.flagB == 'Y') lexon += " -b";
  if (options.flagD == 'Y') lexon += " -d";
  if (options.flagF != '2') lexon += std::string(" -f") + options.flagF;
  commands.lexonArgs = lexon;
  return commands;
}

}  // namespace vin
