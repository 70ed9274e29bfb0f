// Everything lexon3 looks words up in: the three indexed dictionaries and the combining forms
// held in memory, and the two sorted tables searched on disk. Loaded once at start-up and kept
// for the whole run.
#ifndef VIN_TRANSLATOR_LEXICON_H_
#define VIN_TRANSLATOR_LEXICON_H_

#include <string>

#include "lexdata/combining_forms.h"
#include "lexdata/decomposition.h"
#include "lexdata/dictionary.h"
#include "lexdata/sorted_table.h"

namespace vin {

struct Lexicon {
  // `directory`, when not empty, is put in front of the dictionaries' fixed file names.
  explicit Lexicon(const std::string& directory = "")
      : cmavo(kCmavoLayout, directory),
        gismu(kGismuLayout, directory),
        mahogri(kMahogriLayout, directory) {}

  CompoundSources compoundSources() const { return CompoundSources{&forms, &cmavo, &gismu}; }

  Dictionary cmavo;
  Dictionary gismu;
  Dictionary mahogri;
  CombiningFormTable forms;
  SortedTable prep;
  SortedTable sebrivla;
};

}  // namespace vin

#endif  // VIN_TRANSLATOR_LEXICON_H_
