// The combining-form table: every short form of a root word that compounds are built from,
// with the root word it stands for, read whole from "VINRAFSI.NDX" at start-up and searched by
// bisection in the exact byte order of the forms.
#ifndef VIN_LEXDATA_COMBINING_FORMS_H_
#define VIN_LEXDATA_COMBINING_FORMS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "lexdata/dictionary_format.h"
#include "lexdata/load_status.h"

namespace vin {

struct FormEntry {
  FixedText<kFormCapacity> form;
  FixedText<kRootCapacity> root;
};

struct CombiningFormTable {
  int16_t count = 0;
  std::vector<FormEntry> entries;  // entries[0] is form 1
};

// Reads the file whole (default: "VINRAFSI.NDX" in the current directory): a file error for a
// missing or damaged file, the over-capacity status for more than 4300 forms.
LoadStatus loadCombiningForms(CombiningFormTable& table,
                              const std::string& fileName = std::string(kCombiningFormFileName));

// The record step of the loader; false when the record would pass the capacity.
bool addFormRecord(CombiningFormTable& table, const unsigned char* record);

// The 1-based position of the form, compared exactly (no case folding), 0 when absent.
int findForm(const CombiningFormTable& table, std::string_view form);

}  // namespace vin

#endif  // VIN_LEXDATA_COMBINING_FORMS_H_
