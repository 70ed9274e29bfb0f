// The compiled fixture dictionaries the translator's fuzz targets look words up in: written and
// loaded once per process, on the first input, and kept to the end.
#ifndef VIN_FUZZ_LEXON3_FUZZ_FIXTURE_H_
#define VIN_FUZZ_LEXON3_FUZZ_FIXTURE_H_

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/scratch_dir.h"
#include "translator/lexon3_fixture.h"

namespace vin::fuzzing {

struct Lexon3Fixture {
  ScratchDir dir;
  std::unique_ptr<Lexicon> lexicon;
};

inline Lexon3Fixture& TheLexon3Fixture() {
  static Lexon3Fixture* fixture = [] {
    auto* made = new Lexon3Fixture;
    std::string message;
    if (!WriteFixtureDictionaries(made->dir.path(), message)) {
      std::fprintf(stderr, "fixture dictionaries: %s\n", message.c_str());
      std::abort();
    }
    made->lexicon = LoadFixtureLexicon(made->dir.path());
    return made;
  }();
  return *fixture;
}

}  // namespace vin::fuzzing

#endif  // VIN_FUZZ_LEXON3_FUZZ_FIXTURE_H_
