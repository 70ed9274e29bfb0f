// The joining rules of compounds: which hyphen letter (y, r or n) must stand between two
// combining forms, and the two consonant-cluster tables the rules and the splitter consult.
// A compound is rebuilt from its forms with the required hyphens and compared with the word.
#ifndef VIN_LEXDATA_HYPHENATION_H_
#define VIN_LEXDATA_HYPHENATION_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vin {

// Shape codes of combining forms.
enum FormShape : uint8_t {
  kShapeCVC = 1,
  kShapeCCV = 2,
  kShapeCVV = 3,
  kShapeCVhV = 4,  // CV'V
  kShapeCVCC = 5,
  kShapeCCVC = 6,
  kShapeCVCCV = 7,
  kShapeCCVCV = 8,
};

inline constexpr size_t kMaxSegments = 7;
inline constexpr size_t kRebuiltWordCapacity = 30;

struct FormPiece {
  std::string_view form;  // at most 5 characters, hyphen letters excluded
  uint8_t shape = 0;      // a FormShape
};

// Letters compare exactly as written: only lower-case pairs are in the tables.
bool isPermissibleInitial(std::string_view pair);
bool isImpermissibleCluster(std::string_view cluster);

// True when the word equals (letter case ignored) its forms joined with the required hyphens.
// `count` is 1 to 7; a larger count is cut to 7, 0 never matches.
bool checkHyphenation(std::string_view word, const FormPiece* forms, size_t count);

}  // namespace vin

#endif  // VIN_LEXDATA_HYPHENATION_H_
