// The grammar of predicates: the levels of selbri (tense, negation, co, tanru with ke, bo and
// connectives), tanru units and their linked arguments.
#include "parser/grammar_rules.h"
#include "parser/word_shape.h"

namespace vin::parser {

// selbri 130= [tag] selbri-1
bool GrammarParser::selbri() {
  ENTER();
  return memo(MemoRule::Selbri, [&] {
    int m = mark();
    if (!attempt([&] { return tag() && selbri1(); }) && !selbri1()) return false;
    node("selbri", m);
    return true;
  });
}

// selbri-1 131= selbri-2 | NA # selbri
bool GrammarParser::selbri1() {
  ENTER();
  int m = mark();
  if (selbri2()) return true;
  if (attempt([&] { return takeFree(WordClass::NA) && selbri(); })) {
    node("selbri-1", m);
    return true;
  }
  return false;
}

// selbri-2 132= selbri-3 [CO # selbri-2]
// In "A co B" the head is A. The part after co is written as a node of its own, "co-modifier",
// even when it is a single unit, so that the place analysis can tell the modifier from the head
// by name and hands the places to A.
bool GrammarParser::selbri2(bool afterCo) {
  ENTER();
  int m = mark();
  if (!selbri3()) return false;
  attempt([&] { return takeFree(WordClass::CO) && selbri2(true); });
  if (afterCo) {
    node("co-modifier", m);
  } else {
    fold("selbri-2", m);
  }
  return true;
}

// selbri-3 133= selbri-4 ...
bool GrammarParser::selbri3() {
  ENTER();
  return memo(MemoRule::Selbri3, [&] {
    int m = mark();
    if (!selbri4()) return false;
    while (selbri4()) {
    }
    fold("selbri-3", m);
    return true;
  });
}

// selbri-4 134= selbri-5 [joik-jek selbri-5 | joik [stag] KE # selbri-3 /KEhE#/] ...
bool GrammarParser::selbri4() {
  ENTER();
  int m = mark();
  if (!selbri5()) return false;
  // Each further connection nests the ones before it (A je B je C is (A je B) je C), so that
  // every selbri-4 node joins exactly two parts.
  while (attempt([&] { return joikJek() && selbri5(); }) || attempt([&] {
           if (!joik()) return false;
           attempt([&] { return stag(); });
           if (!takeFree(WordClass::KE) || !selbri3()) return false;
           takeTerminator(WordClass::KEhE, true);
           return true;
         })) {
    node("selbri-4", m);
  }
  return true;
}

// selbri-5 135= selbri-6 [(jek | joik) [stag] BO # selbri-5]
bool GrammarParser::selbri5() {
  ENTER();
  int m = mark();
  if (!selbri6()) return false;
  attempt([&] {
    if (!jek() && !joik()) return false;
    attempt([&] { return stag(); });
    return takeFree(WordClass::BO) && selbri5();
  });
  fold("selbri-5", m);
  return true;
}

// selbri-6 136= tanru-unit [BO # selbri-6] | [NAhE #] guhek selbri gik selbri-6
bool GrammarParser::selbri6() {
  ENTER();
  return memo(MemoRule::Selbri6, [&] {
    int m = mark();
    if (tanruUnit()) {
      attempt([&] { return takeFree(WordClass::BO) && selbri6(); });
      fold("selbri-6", m);
      return true;
    }
    if (attempt([&] {
          takeFree(WordClass::NAhE);
          return guhek() && selbri() && gik() && selbri6();
        })) {
      node("selbri-6", m);
      return true;
    }
    return false;
  });
}

// tanru-unit 150= tanru-unit-1 [CEI # tanru-unit-1] ...
bool GrammarParser::tanruUnit() {
  ENTER();
  int m = mark();
  if (!tanruUnit1()) return false;
  while (attempt([&] { return takeFree(WordClass::CEI) && tanruUnit1(); })) {
  }
  node("tanru-unit", m);
  return true;
}

// tanru-unit-1 151= tanru-unit-2 [linkargs]
bool GrammarParser::tanruUnit1() {
  ENTER();
  int m = mark();
  if (!tanruUnit2()) return false;
  attempt([&] { return linkargs(); });
  fold("tanru-unit-1", m);
  return true;
}

// tanru-unit-2 152= BRIVLA # | GOhA [RAhO] # | KE # selbri-3 /KEhE#/ | ME # sumti /MEhU#/ [MOI #]
//   | (number | lerfu-string) MOI # | NUhA # mex-operator | SE # tanru-unit-2
//   | JAI # [tag] tanru-unit-2 | any-word (ZEI any-word) ... | NAhE # tanru-unit-2
//   | NU [NAI] # [joik-jek NU [NAI] #] ... subsentence /KEI#/
// (Words glued by ZEI reach the grammar as one BRIVLA.)
bool GrammarParser::tanruUnit2() {
  ENTER();
  return memo(MemoRule::TanruUnit2, [&] {
    int m = mark();
    bool ok = false;
    switch (cur()) {
      case WordClass::BRIVLA:
        ok = takeFree(WordClass::BRIVLA);
        break;
      case WordClass::GOhA:
        take(WordClass::GOhA);
        take(WordClass::RAhO);
        frees();
        ok = true;
        break;
      case WordClass::KE:
        ok = attempt([&] {
          if (!takeFree(WordClass::KE) || !selbri3()) return false;
          takeTerminator(WordClass::KEhE, true);
          return true;
        });
        break;
      case WordClass::ME:
        ok = attempt([&] {
          if (!takeFree(WordClass::ME) || !sumti()) return false;
          takeTerminator(WordClass::MEhU, true);
          takeFree(WordClass::MOI);
          return true;
        });
        break;
      case WordClass::NUhA:
        ok = attempt([&] { return takeFree(WordClass::NUhA) && mexOperator(); });
        break;
      case WordClass::SE:
        ok = attempt([&] { return takeFree(WordClass::SE) && tanruUnit2(); });
        break;
      case WordClass::JAI:
        ok = attempt([&] {
          if (!takeFree(WordClass::JAI)) return false;
          return attempt([&] { return tag() && tanruUnit2(); }) || tanruUnit2();
        });
        break;
      case WordClass::NAhE:
        ok = attempt([&] { return takeFree(WordClass::NAhE) && tanruUnit2(); });
        break;
      case WordClass::NU:
        ok = attempt([&] {
          take(WordClass::NU);
          take(WordClass::NAI);
          frees();
          while (attempt([&] {
            if (!joikJek() || !take(WordClass::NU)) return false;
            take(WordClass::NAI);
            frees();
            return true;
          })) {
          }
          if (!subsentence()) return false;
          takeTerminator(WordClass::KEI, true);
          return true;
        });
        break;
      case WordClass::Bad:
        // A word rejected for its shape stands in for the predicate word it was meant to be:
        // an "unparsed" node of its own, so that it alone is glossed without grammar. The
        // splitter has reported it.
        if (hasPredicateOutline(ts_.wordOf(toks_[pos_]))) {
          pushLeafFor(pos_);
          ++pos_;
          if (!leftOut_.empty()) stepOverLeftOut();
          node("unparsed", m);
          frees();
          ok = true;
          break;
        }
        is(WordClass::BRIVLA);
        break;
      default:
        is(WordClass::BRIVLA);
        break;
    }
    if (!ok) {
      ok = attempt([&] { return (number() || lerfuString()) && takeFree(WordClass::MOI); });
    }
    if (!ok) return false;
    fold("tanru-unit-2", m);
    return true;
  });
}

// linkargs 160= BE # term [links] /BEhO#/
bool GrammarParser::linkargs() {
  ENTER();
  int m = mark();
  return attempt([&] {
    if (!takeFree(WordClass::BE) || !term()) return false;
    attempt([&] { return links(); });
    takeTerminator(WordClass::BEhO, true);
    node("linkargs", m);
    return true;
  });
}

// links 161= BEI # term [links]
bool GrammarParser::links() {
  ENTER();
  int m = mark();
  return attempt([&] {
    if (!takeFree(WordClass::BEI) || !term()) return false;
    attempt([&] { return links(); });
    node("links", m);
    return true;
  });
}

}  // namespace vin::parser
