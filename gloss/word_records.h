// lexon3's word records (its r= file) read back: one record per word, in the text's order, with
// the translation and label the translation shows for it. translator/README.md describes the
// format; a record that does not follow it ends the reading, and the caller says so.
#ifndef VIN_GLOSS_WORD_RECORDS_H_
#define VIN_GLOSS_WORD_RECORDS_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::gloss {

struct WordRecord {
  std::string form;  // the word, or the annotation `*klama-2*`
  std::string translation;
  std::string label;
  std::string wordClass;  // lexon3's class: CMAVO, GISMU, LUJVO, PREP (an annotation), ...
  bool restored = false;  // a terminator the parser restored
  bool unknown = false;   // looked up and found in no dictionary
  // The index of the record that carries the translation and label of the run of words
  // translated together with this one: its own index when it stands alone.
  int run = 0;
};

struct WordRecords {
  std::vector<WordRecord> records;
  bool ok = true;  // false when a record did not follow the format; the ones before it are kept
};

WordRecords readWordRecords(std::string_view text);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_WORD_RECORDS_H_
