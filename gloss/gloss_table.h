// lexon3's translation read back as columns. Each block is four lines: the word row, the
// translation row, the label row and an empty line. A label never holds a blank, so the labels'
// starts are the columns' starts; a translation too long for its line goes on at the start of
// the next block, in a column with neither word nor label.
#ifndef VIN_GLOSS_GLOSS_TABLE_H_
#define VIN_GLOSS_GLOSS_TABLE_H_

#include <string>
#include <string_view>
#include <vector>

namespace vin::gloss {

struct GlossColumn {
  std::string word;  // empty for a place annotation
  std::string translation;
  std::string label;  // "*klama-2*" for a place annotation
};

// The columns in text order, the continued translations joined to the column they continue
// (with one blank, as lexon3 broke them at one).
std::vector<GlossColumn> readGlossTable(std::string_view translation);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_GLOSS_TABLE_H_
