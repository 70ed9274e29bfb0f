// The analysis as JSON for programs: one object per sentence with its text, parse status and
// messages, its bracket groups (nested, each with its kind, place and words) and every word
// with its form, translation, label, class, place and whether it was restored. The shape is
// documented by the schema in gloss/vingloss.schema.json.
#ifndef VIN_GLOSS_JSON_OUTPUT_H_
#define VIN_GLOSS_JSON_OUTPUT_H_

#include <vector>

#include "gloss/gloss_run.h"

namespace vin::gloss {

// Written a sentence at a time, so that a book's JSON is never held whole.
// False when a piece could not be written.
bool writeJsonOutput(const std::vector<GlossedInput>& inputs, const OutputSink& write);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_JSON_OUTPUT_H_
