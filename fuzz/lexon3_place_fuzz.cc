// Fuzz target of the place-annotation lookup with derived renderings: any bytes as an annotation
// token, looked up in the fixture's place table with derivation from its combining forms. The
// rendering stays within the translation row, and a derived part keeps its mark. Inputs are
// capped at 4 KiB, far above any annotation a parse holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/lexon3_fuzz_fixture.h"
#include "translator/class_lookup.h"
#include "translator/derived_place.h"
#include "translator/lexon3_fixture.h"

namespace {

constexpr size_t kMaxInput = 1 << 12;

using Fixture = vin::fuzzing::Lexon3Fixture;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  Fixture& fixture = vin::fuzzing::TheLexon3Fixture();
  std::string_view token(reinterpret_cast<const char*>(data), size);
  std::string rendering;
  bool found = false;
  vin::lookupPlaceTag(fixture.lexicon->prep, token, rendering, found, &fixture.lexicon->forms);
  if (rendering.size() > vin::kRowCapacity) std::abort();
  std::string part;
  if (vin::derivePlaceRendering(fixture.lexicon->prep, fixture.lexicon->forms, token, part)) {
    if (part.empty() || part[0] != vin::kDerivedMark || part.size() > vin::kRowCapacity) {
      std::abort();
    }
  }
  return 0;
}
