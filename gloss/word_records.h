// lexon3's word records (its r= file) read back: one record per word, in the text's order, with
// the translation and label the translation shows for it. translator/README.md describes the
// format; a record that does not follow it ends the reading, and the caller says so.
#ifndef VIN_GLOSS_WORD_RECORDS_H_
#define VIN_GLOSS_WORD_RECORDS_H_

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vin::gloss {

// The texts point into the records' text, or into WordRecords::unescaped for a field that had
// escapes: a book has a record a word, so a record copies nothing it need not.
struct WordRecord {
  std::string_view form;  // the word, or the annotation `*klama-2*`
  std::string_view translation;
  std::string_view label;
  std::string_view wordClass;  // lexon3's class: CMAVO, GISMU, LUJVO, PREP (an annotation), ...
  bool restored = false;       // a terminator the parser restored
  bool unknown = false;        // looked up and found in no dictionary
  // The index of the record that carries the translation and label of the run of words
  // translated together with this one: its own index when it stands alone.
  int run = 0;
};

struct WordRecords {
  WordRecords() = default;
  WordRecords(WordRecords&&) = default;
  WordRecords& operator=(WordRecords&&) = default;
  // A copy's texts would point into the original's store.
  WordRecords(const WordRecords&) = delete;
  WordRecords& operator=(const WordRecords&) = delete;

  std::vector<WordRecord> records;
  bool ok = true;  // false when a record did not follow the format; the ones before it are kept
  std::deque<std::string> unescaped;  // fields that held escapes, written out
};

// One record, the `number`th (from 1): false when it does not follow the format. Its texts point
// into `line`, or into `store` for a field that had escapes.
bool readWordRecord(std::string_view line, int number, WordRecord& record,
                    std::deque<std::string>& store);

// The records point into `text`, which must outlive them.
WordRecords readWordRecords(std::string_view text);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_WORD_RECORDS_H_
