// Test support for lexon3: a scratch directory per test, small fixture dictionaries compiled
// from the source lists below with the dictionary compiler, and the loading of a Lexicon from
// such a directory.
#ifndef VIN_TRANSLATOR_LEXON3_FIXTURE_H_
#define VIN_TRANSLATOR_LEXON3_FIXTURE_H_

#include <memory>
#include <string>
#include <string_view>

#include "common/scratch_dir.h"
#include "translator/lexicon.h"
#include "translator/translator_state.h"

namespace vin {

// The fixture's source lists, in the compiler's formats.
extern const std::string_view kFixtureCmavo;
extern const std::string_view kFixtureGismu;
extern const std::string_view kFixtureMahogri;
extern const std::string_view kFixtureRafsi;
extern const std::string_view kFixturePrep;
extern const std::string_view kFixtureSebrivla;

// Compiles every fixture list into dir; false with message when the compiler refuses one.
bool WriteFixtureDictionaries(const std::string& dir, std::string& message);

// A lexicon loaded from a directory of compiled fixtures, tables open.
std::unique_ptr<Lexicon> LoadFixtureLexicon(const std::string& dir);

// A state reading `parse` from a file in dir and writing to "out.txt" there; formatNumber and
// the row switches set from the state's options as given by `parameters`.
std::unique_ptr<TranslatorState> OpenFixtureState(const ScratchDir& dir, std::string_view parse,
                                                  const std::vector<std::string_view>& parameters);

// The class whose name (its label) is `name`, kNone for "" or an unknown name: lets tables of
// test cases write classes as the labels a reader sees.
WordClass wordClassNamed(std::string_view name);

}  // namespace vin

#endif  // VIN_TRANSLATOR_LEXON3_FIXTURE_H_
