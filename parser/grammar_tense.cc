// The grammar of connectives (ek, jek, joik, gek and their kin) and of tenses and modals.
#include "parser/grammar_rules.h"

namespace vin::parser {

namespace {
constexpr RuleName kEk = "ek";
}

// The connective functions below first look at the word in hand: they are tried at almost
// every word, and most words cannot begin them.

// ek 802= [NA] [SE] A [NAI]
bool GrammarParser::ek() { return negatableConnective(WordClass::A, kEk); }

// gihek 818= [NA] [SE] GIhA [NAI]
bool GrammarParser::gihek() { return negatableConnective(WordClass::GIhA, "gihek"); }

// jek 805= [NA] [SE] JA [NAI]
bool GrammarParser::jek() { return negatableConnective(WordClass::JA, "jek"); }

// The shape ek, gihek and jek share: [NA] [SE] core [NAI].
bool GrammarParser::negatableConnective(WordClass core, RuleName rule) {
  WordClass c = cur();
  if (c != WordClass::NA && c != WordClass::SE && c != core) {
    is(core);
    return false;
  }
  ENTER();
  int m = mark();
  return attempt([&] {
    take(WordClass::NA);
    take(WordClass::SE);
    if (!take(core)) return false;
    take(WordClass::NAI);
    node(rule, m);
    return true;
  });
}

// joik 806= [SE] JOI [NAI] | interval | GAhO interval GAhO
bool GrammarParser::joik() {
  WordClass c = cur();
  if (c != WordClass::SE && c != WordClass::JOI && c != WordClass::BIhI && c != WordClass::GAhO) {
    is(WordClass::JOI);
    return false;
  }
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              take(WordClass::SE);
              if (!take(WordClass::JOI)) return false;
              take(WordClass::NAI);
              return true;
            }) ||
            interval() ||
            attempt([&] { return take(WordClass::GAhO) && interval() && take(WordClass::GAhO); });
  if (!ok) return false;
  node("joik", m);
  return true;
}

// interval 932= [SE] BIhI [NAI]
bool GrammarParser::interval() {
  WordClass c = cur();
  if (c != WordClass::SE && c != WordClass::BIhI) {
    is(WordClass::BIhI);
    return false;
  }
  ENTER();
  int m = mark();
  return attempt([&] {
    take(WordClass::SE);
    if (!take(WordClass::BIhI)) return false;
    take(WordClass::NAI);
    node("interval", m);
    return true;
  });
}

// joik-ek 421= joik # | ek #
bool GrammarParser::joikEk() {
  ENTER();
  if (!joik() && !ek()) return false;
  frees();
  return true;
}

// joik-jek 422= joik # | jek #
bool GrammarParser::joikJek() {
  ENTER();
  if (!joik() && !jek()) return false;
  frees();
  return true;
}

// gek 807= [SE] GA [NAI] # | joik GI # | stag gik
bool GrammarParser::gek() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              take(WordClass::SE);
              if (!take(WordClass::GA)) return false;
              take(WordClass::NAI);
              frees();
              return true;
            }) ||
            attempt([&] { return joik() && takeFree(WordClass::GI); }) ||
            attempt([&] { return stag() && gik(); });
  if (!ok) return false;
  node("gek", m);
  return true;
}

// guhek 808= [SE] GUhA [NAI] #
bool GrammarParser::guhek() {
  WordClass c = cur();
  if (c != WordClass::SE && c != WordClass::GUhA) {
    is(WordClass::GUhA);
    return false;
  }
  ENTER();
  int m = mark();
  return attempt([&] {
    take(WordClass::SE);
    if (!take(WordClass::GUhA)) return false;
    take(WordClass::NAI);
    frees();
    node("guhek", m);
    return true;
  });
}

// gik 816= GI [NAI] #
bool GrammarParser::gik() {
  ENTER();
  int m = mark();
  if (!take(WordClass::GI)) return false;
  take(WordClass::NAI);
  frees();
  node("gik", m);
  return true;
}

// tag 491= tense-modal [joik-jek tense-modal] ...
bool GrammarParser::tag() {
  ENTER();
  return memo(MemoRule::Tag, [&] {
    int m = mark();
    if (!tenseModal()) return false;
    while (attempt([&] { return joikJek() && tenseModal(); })) {
    }
    node("tag", m);
    return true;
  });
}

// stag 971= simple-tense-modal [(jek | joik) simple-tense-modal] ...
bool GrammarParser::stag() {
  ENTER();
  return memo(MemoRule::Stag, [&] {
    int m = mark();
    if (!simpleTenseModal()) return false;
    while (attempt([&] { return (jek() || joik()) && simpleTenseModal(); })) {
    }
    node("stag", m);
    return true;
  });
}

// tense-modal 815= simple-tense-modal # | FIhO # selbri /FEhU#/
bool GrammarParser::tenseModal() {
  ENTER();
  int m = mark();
  if (simpleTenseModal()) {
    frees();
    fold("tense-modal", m);
    return true;
  }
  return attempt([&] {
    if (!takeFree(WordClass::FIhO) || !selbri()) return false;
    takeTerminator(WordClass::FEhU, true);
    node("tense-modal", m);
    return true;
  });
}

// simple-tense-modal 972= [NAhE] [SE] BAI [NAI] [KI]
//   | [NAhE] (time [space] | space [time]) & CAhA [KI] | KI | CUhE
bool GrammarParser::simpleTenseModal() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              take(WordClass::NAhE);
              take(WordClass::SE);
              if (!take(WordClass::BAI)) return false;
              take(WordClass::NAI);
              take(WordClass::KI);
              return true;
            }) ||
            attempt([&] {
              take(WordClass::NAhE);
              bool any = false;
              if (time()) {
                space();
                any = true;
              } else if (space()) {
                time();
                any = true;
              }
              if (take(WordClass::CAhA)) any = true;
              if (!any) return false;
              take(WordClass::KI);
              return true;
            }) ||
            take(WordClass::KI) || take(WordClass::CUhE);
  if (!ok) return false;
  fold("simple-tense-modal", m);
  return true;
}

// time 1030= ZI & time-offset ... & ZEhA [PU [NAI]] & interval-property ...
bool GrammarParser::time() {
  ENTER();
  int m = mark();
  bool any = take(WordClass::ZI);
  while (timeOffset()) any = true;
  if (take(WordClass::ZEhA)) {
    any = true;
    if (take(WordClass::PU)) take(WordClass::NAI);
  }
  while (intervalProperty()) any = true;
  if (!any) return false;
  fold("time", m);
  return true;
}

// time-offset 1033= PU [NAI] [ZI]
bool GrammarParser::timeOffset() {
  ENTER();
  int m = mark();
  if (!take(WordClass::PU)) return false;
  take(WordClass::NAI);
  take(WordClass::ZI);
  fold("time-offset", m);
  return true;
}

// space 1040= VA & space-offset ... & space-interval & (MOhI space-offset)
bool GrammarParser::space() {
  ENTER();
  int m = mark();
  bool any = take(WordClass::VA);
  while (spaceOffset()) any = true;
  if (spaceInterval()) any = true;
  if (attempt([&] { return take(WordClass::MOhI) && spaceOffset(); })) any = true;
  if (!any) return false;
  fold("space", m);
  return true;
}

// space-offset 1045= FAhA [NAI] [VA]
bool GrammarParser::spaceOffset() {
  ENTER();
  int m = mark();
  if (!take(WordClass::FAhA)) return false;
  take(WordClass::NAI);
  take(WordClass::VA);
  fold("space-offset", m);
  return true;
}

// space-interval 1046= ((VEhA & VIhA) [FAhA [NAI]]) & space-int-props
bool GrammarParser::spaceInterval() {
  ENTER();
  int m = mark();
  bool any = false;
  bool veha = take(WordClass::VEhA);
  bool viha = take(WordClass::VIhA);
  if (veha || viha) {
    any = true;
    if (take(WordClass::FAhA)) take(WordClass::NAI);
  }
  if (spaceIntProps()) any = true;
  if (!any) return false;
  fold("space-interval", m);
  return true;
}

// space-int-props 1049= (FEhE interval-property) ...
bool GrammarParser::spaceIntProps() {
  ENTER();
  int m = mark();
  bool any = false;
  while (attempt([&] { return take(WordClass::FEhE) && intervalProperty(); })) any = true;
  if (!any) return false;
  fold("space-int-props", m);
  return true;
}

// interval-property 1051= number ROI [NAI] | TAhE [NAI] | ZAhO [NAI]
bool GrammarParser::intervalProperty() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] { return number() && take(WordClass::ROI); }) || take(WordClass::TAhE) ||
            take(WordClass::ZAhO);
  if (!ok) return false;
  take(WordClass::NAI);
  fold("interval-property", m);
  return true;
}

}  // namespace vin::parser
