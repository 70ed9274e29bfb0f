// Splitting a compound into its combining forms and joining the translations of their roots.
#include "lexdata/decomposition.h"

#include "lexdata/word_shape.h"

namespace vin {
namespace {

// Turns a compound into one joined translation. decomposeCompound writes the word as shape
// letters, segmentShaped cuts it from left to right into a SegmentTable, and checkHyphenation
// judges the hyphens of the cut. renderSegment then finds the rendering for each form, from the
// kept answers if the sources have them. The score steers the path: 100 or more stops with an
// empty translation, while 10 only puts a "*" in front.
struct ShapeRule {
  std::string_view shape;  // the shape letters tested at the position
  size_t formLength;       // letters kept as the form
  uint8_t code;
  size_t advance;  // letters passed, the dropped hyphen included
};

// Tried in this order at every position; the first that fits is taken and never revisited.
constexpr ShapeRule kShapeRules[] = {
    {"CVCCY", 4, kShapeCVCC, 5}, {"CCVCY", 4, kShapeCCVC, 5}, {"CVhVR", 4, kShapeCVhV, 5},
    {"CVhV", 4, kShapeCVhV, 4},  {"CVVR", 3, kShapeCVV, 4},   {"CVCY", 3, kShapeCVC, 4},
    {"CVV", 3, kShapeCVV, 3},    {"CVC", 3, kShapeCVC, 3},
};

// The caller must have checked that count is below kMaxSegments, as nothing is checked here.
void addSegment(SegmentTable& table, std::string_view form, uint8_t code) {
  Segment& segment = table.segments[table.count++];
  segment.form = form;
  segment.shape = code;
  segment.rendering.clear();
}

SegmentAnswer findSegmentAnswer(const CompoundSources& sources, std::string_view form) {
  SegmentAnswer answer;
  int position = findForm(*sources.forms, form);
  if (position == 0) {
    answer.rendering = kUnknownForm;
    return answer;
  }
  std::string_view root = rootAt(*sources.forms, position);
  std::string translation;
  std::string code;
  bool found = false;
  // Root length picks the dictionary: "nu" goes to the structure words, "bridi" to the root
  // predicates.
  if (root.size() < 5) {
    std::string label;
    lookupCmavo(*sources.cmavo, root, translation, label, code, found);
  } else {
    lookupGismu(*sources.gismu, root, translation, code, found);
  }
  // Set even when the root is not found, because the lookup's code still counts as the last one. A
  // form missing from the table returns earlier with looked false.
  answer.looked = true;
  answer.code = code;
  answer.rendering = found ? CutText(translation, kRenderingCapacity) : kUnknownForm;
  return answer;
}

// The result refers either to a kept answer or to the caller's scratch, so scratch must outlive
// it. A full cache keeps nothing new, and the answer still comes back through scratch.
const SegmentAnswer& renderSegment(const CompoundSources& sources, const Segment& segment,
                                   SegmentAnswer& scratch) {
  std::string_view form = segment.form.view();
  if (sources.answers != nullptr) {
    if (const SegmentAnswer* known = sources.answers->find(form)) return *known;
  }
  scratch = findSegmentAnswer(sources, form);
  if (sources.answers != nullptr) sources.answers->add(form, scratch);
  return scratch;
}

// The splitter over a word whose shape is given.
int16_t segmentShaped(std::string_view word, std::string_view shape, SegmentTable& table) {
  table.count = 0;
  size_t p = 0;
  // The body runs at least once, so an empty word ends with kScoreLettersLeft.
  do {
    if (table.count == static_cast<int16_t>(kMaxSegments)) return kScoreTooManySegments;
    size_t rest = word.size() - p;
    if (rest < 3) return kScoreLettersLeft;
    std::string_view here = shape.substr(p);
    // Exactly five letters left must be a whole final form, so the rule table is not tried:
    // "tadji" in "ba'urtadji" fits CVCCV, while "xu'ai" scores 103.
    if (rest == 5) {
      if (here == "CVCCV") {
        addSegment(table, word.substr(p, 5), kShapeCVCCV);
      } else if (here == "CCVCV") {
        addSegment(table, word.substr(p, 5), kShapeCCVCV);
      } else {
        return kScoreBadFinalForm;
      }
      p += 5;
      continue;
    }
    const ShapeRule* taken = nullptr;
    for (const ShapeRule& rule : kShapeRules) {
      // A shape longer than the letters left cannot match, so p never passes the end. Shapes with
      // a hyphen letter stand before the same shape without it; otherwise "tairgau" would be cut
      // after "tai" with the "r" left over.
      if (here.substr(0, rule.shape.size()) == rule.shape) {
        taken = &rule;
        break;
      }
    }
    if (taken != nullptr) {
      addSegment(table, word.substr(p, taken->formLength), taken->code);
      p += taken->advance;
    } else if (here.substr(0, 3) == "CCV" && isPermissibleInitial(word.substr(p, 2))) {
      addSegment(table, word.substr(p, 3), kShapeCCV);
      p += 3;
    } else {
      return kScoreNoShapeFits;
    }
  } while (p < word.size());
  return kScoreMatched;
}

}  // namespace

// Segments cut before a failure stay in the table: "cairbeti" scores 102 with "cai" and "bet" in
// it.
int16_t segmentCompound(std::string_view word, SegmentTable& table) {
  ShapeText shape(word);
  return segmentShaped(word, shape.view(), table);
}

void decomposeCompound(const CompoundSources& sources, std::string_view word,
                       std::string& translation, std::string& code, int16_t& score) {
  score = kScoreMatched;
  translation.clear();
  SegmentTable table;
  ShapeText shape(word);
  // Tested before any cutting, so "djan" scores 105 with no segments made.
  if (!shape.view().empty() && shape.view().back() == 'C') score = kScoreEndsInConsonant;
  if (score < 100) score = segmentShaped(word, shape.view(), table);
  if (score < 100) {
    // The pieces view the text inside table, which must stay unchanged until the check is done.
    FormPiece pieces[kMaxSegments];
    for (int16_t i = 0; i < table.count; ++i) {
      pieces[i] = {table.segments[i].form.view(), table.segments[i].shape};
    }
    if (!checkHyphenation(word, pieces, static_cast<size_t>(table.count))) {
      score = kScoreHyphensDiffer;
    }
  }
  if (score >= 100) return;
  // The mark of a compound whose hyphens are not the required ones goes in front, then the
  // renderings joined by "+", blanks shown as hyphens; the whole is cut to the row.
  char whole[1 + kMaxSegments * (kRenderingCapacity + 1)];
  // The buffer cannot overflow: one mark, then at most kRenderingCapacity characters and one "+"
  // for each segment.
  size_t length = 0;
  if (score > 0) whole[length++] = '*';
  bool joined = false;
  for (int16_t i = 0; i < table.count; ++i) {
    SegmentAnswer scratch;
    const SegmentAnswer& answer = renderSegment(sources, table.segments[i], scratch);
    // This comes before the skip of empty renderings, so a root with an empty translation still
    // sets the code.
    if (answer.looked) code = answer.code.view();
    std::string_view rendering = answer.rendering.view();
    if (rendering.empty()) continue;
    if (joined) whole[length++] = '+';
    joined = true;
    for (char c : rendering) whole[length++] = c == ' ' ? '-' : c;
  }
  translation = CutText(std::string_view(whole, length), kCompoundTranslationCapacity);
}

}  // namespace vin
