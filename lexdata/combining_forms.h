// The combining-form table: every short form of a root word that compounds are built from,
// with the root word it stands for, mapped from "VINRAFSI.NDX" at start-up and searched by
// bisection in the exact byte order of the forms, where they lie in their records.
#ifndef VIN_LEXDATA_COMBINING_FORMS_H_
#define VIN_LEXDATA_COMBINING_FORMS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexdata/dictionary_format.h"
#include "lexdata/load_status.h"
#include "lexdata/mapped_file.h"

namespace vin {

struct CombiningFormTable {
  int16_t count = 0;
  // Where form 1, 2, ... lies in its record, empty placeholders left out: in the table's own
  // mapped file, or in the bytes handed to the record step, which must outlive the searches.
  std::vector<const unsigned char*> entries;
  MappedFile file;
};

// Maps the file (default: "VINRAFSI.NDX" in the current directory): a file error for a
// missing or damaged file, the over-capacity status for more than 4300 forms.
LoadStatus loadCombiningForms(CombiningFormTable& table,
                              const std::string& fileName = std::string(kCombiningFormFileName));

// The record step of the loader; false when the record would pass the capacity.
bool addFormRecord(CombiningFormTable& table, const unsigned char* record);

// Form `position` (1-based) and the root word it stands for.
std::string_view formAt(const CombiningFormTable& table, int position);
std::string_view rootAt(const CombiningFormTable& table, int position);

// The 1-based position of the form, compared exactly (no case folding), 0 when absent.
int findForm(const CombiningFormTable& table, std::string_view form);

}  // namespace vin

#endif  // VIN_LEXDATA_COMBINING_FORMS_H_
