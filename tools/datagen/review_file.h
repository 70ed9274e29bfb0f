// The hand-made choices kept in the project's data directory beside the generated lists:
// "key<TAB>value" lines (a third column, if any, is a remark for the reader), "#" comments.
// cmavo-glosses.tsv holds reviewed translations of structure words and their compounds,
// place-corrections.tsv reviewed place renderings that replace the rule's.
#ifndef VIN_TOOLS_DATAGEN_REVIEW_FILE_H_
#define VIN_TOOLS_DATAGEN_REVIEW_FILE_H_

#include <map>
#include <string>
#include <string_view>

namespace vin::datagen {

using ReviewTable = std::map<std::string, std::string>;

// The choices of one file's text. A line without a value is reported in `problems` (one line
// each, "name:line: ...") and skipped; a key given twice keeps its last value.
ReviewTable parseReview(std::string_view text, std::string_view name, std::string& problems);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_REVIEW_FILE_H_
