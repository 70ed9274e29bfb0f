// The sheet a reviewer reads to check the place renderings of the most frequent root words:
// for each of them its place structure, then each place's key, the rule's rendering and the
// kept correction if there is one.
#ifndef VIN_TOOLS_DATAGEN_REVIEW_SHEET_H_
#define VIN_TOOLS_DATAGEN_REVIEW_SHEET_H_

#include <string>

#include "tools/datagen/review_file.h"
#include "tools/datagen/word_lists.h"

namespace vin::datagen {

// The `count` most frequent root words (ties in list order), as text.
std::string reviewSheet(const WordLists& lists, const ReviewTable& corrections, int count);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_REVIEW_SHEET_H_
