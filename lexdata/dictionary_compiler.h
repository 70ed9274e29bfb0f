// The dictionary compiler: turns the plain tab-separated source lists into the binary
// dictionaries, the combining-form file and the sorted text tables the translator reads, and
// reads each binary file back into a list. Everything the translator relies on is checked
// here: the sort orders, the field capacities, unique keys and the table sizes.
#ifndef VIN_LEXDATA_DICTIONARY_COMPILER_H_
#define VIN_LEXDATA_DICTIONARY_COMPILER_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace vin {

// Which source list, and so which file(s) it becomes:
//   kCmavo    "word<TAB>label<TAB>translation<TAB>code"           -> VINCMAVO.NDX, VINCMAVO.DAT
//   kGismu    "word<TAB>translation<TAB>places<TAB>code[<TAB>keys]" -> VINGISMU.NDX, VINGISMU.DAT
//   kMahogri  "key<TAB>translation<TAB>code"                       -> MAHOGRI.NDX, MAHOGRI.DAT
//   kRafsi    "form<TAB>root word"                                 -> VINRAFSI.NDX
//   kPrep     "key<TAB>value"                                      -> PREP.TXT
//   kSebrivla "key<TAB>value"                                      -> SEBRIVLA.TXT
enum class ListKind { kCmavo, kGismu, kMahogri, kRafsi, kPrep, kSebrivla };

// "cmavo", "gismu", "mahogri", "rafsi", "prep", "sebrivla"; false for any other word.
bool listKindFromName(std::string_view name, ListKind& kind);

// Compiles the text of a list into its files in `outDir` (an empty outDir is the current
// directory). `listName` names the list in messages ("cmavo.tsv:12: ..."). On a refusal or a
// failed write, returns false with `message` set; a refused list writes nothing.
bool compileList(ListKind kind, std::string_view listText, std::string_view listName,
                 const std::string& outDir, std::string& message);
bool compileListFile(ListKind kind, const std::string& listPath, const std::string& outDir,
                     std::string& message);

// Reads a binary file back into a readable list, the kind told by the file name:
// VINCMAVO.DAT, VINGISMU.DAT and MAHOGRI.DAT give their source lists (keys taken from the
// index beside the data file when it is there), the .NDX files "key<TAB>entry number" lines,
// VINRAFSI.NDX "form<TAB>root word" lines. Lines end with "\n".
bool dumpFile(const std::string& path, std::string& listing, std::string& message);
// Writes a listing to `out` and flushes it; false with a message when the write fails (a full
// disk must not pass for a whole dump).
bool writeListing(std::FILE* out, const std::string& listing, std::string& message);

// Writes full-size fixture lists and dictionaries into outDir: 650 structure words, 1397 root
// predicates under 2000 keys, 594 MAHOGRI compounds, 4300 combining forms, and place and
// converted-predicate tables; the lists are kept beside the files (fixture-*.tsv).
bool writeFixture(const std::string& outDir, std::string& message);

}  // namespace vin

#endif  // VIN_LEXDATA_DICTIONARY_COMPILER_H_
