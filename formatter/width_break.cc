// Width breaks: prefer a blank, then a bracket, and only then cut inside a word.
#include "formatter/width_break.h"

#include "formatter/bracket_kind.h"

namespace vin {

namespace {

// Rightmost position (from 1) in 52..72 whose character passes `wanted`, or 0.
template <typename Wanted>
size_t RightmostInReach(std::string_view workLine, Wanted wanted) {
  for (size_t position = kTextLineWidth; position >= kWidthBreakLowest; --position) {
    if (wanted(workLine[position - 1])) return position;
  }
  return 0;
}

}  // namespace

size_t chooseWidthBreak(std::string_view workLine) {
  if (workLine.size() <= kTextLineWidth) return workLine.size();
  size_t cut = RightmostInReach(workLine, [](char c) { return c == ' '; });
  if (cut == 0)
    cut = RightmostInReach(workLine, [](char c) { return BracketKind(c) != kWordKind; });
  return cut == 0 ? kTextLineWidth : cut;
}

void squeezeBlanks(std::string& workLine) {
  size_t kept = 0;
  for (size_t i = 0; i < workLine.size(); ++i) {
    if (workLine[i] == ' ' && kept > 0 && workLine[kept - 1] == ' ') continue;
    workLine[kept++] = workLine[i];
  }
  workLine.resize(kept);
}

}  // namespace vin
