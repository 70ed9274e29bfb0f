// Place renderings of compounds the place table does not list. Compounds are open-ended, so a
// text brings many the table cannot hold; their places are read from the parts the way a
// reader reads a compound: the places of the last part (the head), unless a common ending or
// beginning gives places of its own (an agent or cause first, a comparison, a change, the
// opposite, a conversion). A derived rendering starts with kDerivedMark, so a reader can tell
// it from a listed one.
#ifndef VIN_TRANSLATOR_DERIVED_PLACE_H_
#define VIN_TRANSLATOR_DERIVED_PLACE_H_

#include <string>
#include <string_view>

#include "lexdata/combining_forms.h"
#include "lexdata/sorted_table.h"

namespace vin {

inline constexpr char kDerivedMark = '~';

// The rendering of one annotation part ("word-N") from the compound's parts: the parts' place
// renderings come from `prep`, their roots from `forms`. False (rendering untouched) when the
// part is no compound of known forms or its parts give no rendering for that place.
bool derivePlaceRendering(SortedTable& prep, const CombiningFormTable& forms,
                          std::string_view part, std::string& rendering);

}  // namespace vin

#endif  // VIN_TRANSLATOR_DERIVED_PLACE_H_
