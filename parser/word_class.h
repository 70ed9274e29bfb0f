// The word classes the grammar sees: every structure-word class (selma'o) of the language, the
// predicate and name words, and the few classes the word splitter and the token stage add for
// quoted text and for words that are not words of the language.
#ifndef VIN_PARSER_WORD_CLASS_H_
#define VIN_PARSER_WORD_CLASS_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace vin::parser {

#define VIN_SELMAHO_LIST(X)                                                                        \
  X(A)                                                                                             \
  X(BAI)                                                                                           \
  X(BAhE)                                                                                          \
  X(BE)                                                                                            \
  X(BEI)                                                                                           \
  X(BEhO) X(BIhE) X(BIhI) X(BO) X(BOI) X(BU) X(BY) X(CAI) X(CAhA) X(CEI) X(CEhE) X(CO) X(COI)      \
      X(CU) X(CUhE) X(DAhO) X(DOI) X(DOhU) X(FA) X(FAhA) X(FAhO) X(FEhE) X(FEhU) X(FIhO) X(FOI)    \
          X(FUhA) X(FUhE) X(FUhO) X(GA) X(GAhO) X(GEhU) X(GI) X(GIhA) X(GOI) X(GOhA) X(GUhA) X(I)  \
              X(JA) X(JAI) X(JOI) X(JOhI) X(KE) X(KEI) X(KEhE) X(KI) X(KOhA) X(KU) X(KUhE) X(KUhO) \
                  X(LA) X(LAU) X(LAhE) X(LE) X(LEhU) X(LI) X(LIhU) X(LOhO) X(LOhU) X(LU) X(LUhU)   \
                      X(MAI) X(MAhO) X(ME) X(MEhU) X(MOI) X(MOhE) X(MOhI) X(NA) X(NAI) X(NAhE)     \
                          X(NAhU) X(NIhE) X(NIhO) X(NOI) X(NU) X(NUhA) X(NUhI) X(NUhU) X(PA)       \
                              X(PEhE) X(PEhO) X(PU) X(RAhO) X(ROI) X(SA) X(SE) X(SEI) X(SEhU)      \
                                  X(SI) X(SOI) X(SU) X(TAhE) X(TEI) X(TEhU) X(TO) X(TOI) X(TUhE)   \
                                      X(TUhU) X(UI) X(VA) X(VAU) X(VEI) X(VEhA) X(VEhO) X(VIhA)    \
                                          X(VUhO) X(VUhU) X(XI) X(Y) X(ZAhO) X(ZEI) X(ZEhA) X(ZI)  \
                                              X(ZIhE) X(ZO) X(ZOI) X(ZOhU)

enum class WordClass : uint8_t {
#define VIN_ENUM_ITEM(name) name,
  VIN_SELMAHO_LIST(VIN_ENUM_ITEM)
#undef VIN_ENUM_ITEM
      BRIVLA,
  CMENE,
  AnyWord,   // a word quoted by ZO, LOhU, or a ZOI delimiter: it has no role of its own
  Anything,  // a piece of a ZOI text
  Unknown,   // a word shaped like a structure word that is not one
  Bad,       // a stretch of text that is not a word of the language
  End,       // after the last token
};

constexpr int kWordClassCount = static_cast<int>(WordClass::End) + 1;

inline constexpr std::array<std::string_view, kWordClassCount> kClassNames = {
#define VIN_NAME_ITEM(name) #name,
    VIN_SELMAHO_LIST(VIN_NAME_ITEM)
#undef VIN_NAME_ITEM
        "BRIVLA",
    "CMENE",
    "any-word",
    "anything",
    "CMAVO",
    "unlexable",
    "end of text",
};

// The name a node table uses for the class: the selma'o spelling, or the grammar's own term.
constexpr std::string_view className(WordClass cls) { return kClassNames[static_cast<int>(cls)]; }

// The class for a selma'o name such as "KOhA"; false when the name is not one.
bool classFromName(std::string_view name, WordClass* cls);

}  // namespace vin::parser

#endif  // VIN_PARSER_WORD_CLASS_H_
