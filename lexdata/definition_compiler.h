// The compiler of the dictionary at hand: the four public word lists (roots.tsv,
// structure-words.tsv, compounds.tsv, forms.tsv, each with its header line) into the text of
// "VINDEFS.TXT".
#ifndef VIN_LEXDATA_DEFINITION_COMPILER_H_
#define VIN_LEXDATA_DEFINITION_COMPILER_H_

#include <string>
#include <string_view>

namespace vin {

struct WordListTexts {
  std::string_view roots, structureWords, compounds, forms;
};

// Empty when the lists were good (the file's text is then in `out`), else the list, the line
// and the rule it broke.
std::string compileDefinitions(const WordListTexts& lists, std::string& out);

// Reads the four lists from the directory and writes the file into OUTDIR.
std::string compileDefinitionFile(const std::string& wordListDir, const std::string& outDir);

}  // namespace vin

#endif  // VIN_LEXDATA_DEFINITION_COMPILER_H_
