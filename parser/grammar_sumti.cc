// The grammar of arguments: terms and their tags, termsets, the levels of sumti with their
// connectives, descriptions, quotations and relative clauses.
#include "parser/grammar_rules.h"

namespace vin::parser {

// terms 80= terms-1 ...
bool GrammarParser::terms() {
  ENTER();
  return memo(MemoRule::Terms, [&] {
    int m = mark();
    if (!terms1()) return false;
    while (terms1()) {
    }
    node("terms", m);
    return true;
  });
}

// terms-1 81= terms-2 [PEhE # joik-jek terms-2] ...
bool GrammarParser::terms1() {
  ENTER();
  int m = mark();
  if (!terms2()) return false;
  while (attempt([&] { return takeFree(WordClass::PEhE) && joikJek() && terms2(); })) {
  }
  fold("terms-1", m);
  return true;
}

// terms-2 82= term [CEhE # term] ...
bool GrammarParser::terms2() {
  ENTER();
  int m = mark();
  if (!term()) return false;
  while (attempt([&] { return takeFree(WordClass::CEhE) && term(); })) {
  }
  fold("terms-2", m);
  return true;
}

// term 83= sumti | (tag | FA #) (sumti | /KU#/) | termset | NA KU #
bool GrammarParser::term() {
  ENTER();
  return memo(MemoRule::Term, [&] {
    int m = mark();
    if (sumti()) {
      node("term", m);
      return true;
    }
    int tagStart = pos_;
    bool ok = attempt([&] {
      bool isTag = tag();
      if (!isTag && !takeFree(WordClass::FA)) return false;
      if (sumti()) return true;
      if (take(WordClass::KU)) {
        frees();
        return true;
      }
      // A tag before a bridi tail is the tail's own (mi pu klama, mi pugi ... gi ...), a place
      // tag before a predicate the predicate's: then no KU is restored here.
      if (probe([&] {
            if (!isTag) return selbri();
            pos_ = tagStart;
            return bridiTail();
          }))
        return false;
      pushRestored(WordClass::KU);
      return true;
    });
    ok = ok || termset() || attempt([&] { return take(WordClass::NA) && takeFree(WordClass::KU); });
    if (!ok) return false;
    node("term", m);
    return true;
  });
}

// termset 85= NUhI # gek terms /NUhU#/ gik terms /NUhU#/ | NUhI # terms /NUhU#/
// The forethought form is written as "gek-termset": its parts fill the same places, where the
// plain form's terms fill places one after another, and the rule file must tell the two apart.
bool GrammarParser::termset() {
  ENTER();
  int m = mark();
  if (attempt([&] {
        if (!takeFree(WordClass::NUhI) || !gek() || !terms()) return false;
        takeTerminator(WordClass::NUhU, true);
        if (!gik() || !terms()) return false;
        takeTerminator(WordClass::NUhU, true);
        return true;
      })) {
    node("gek-termset", m);
    return true;
  }
  if (!attempt([&] {
        if (!takeFree(WordClass::NUhI) || !terms()) return false;
        takeTerminator(WordClass::NUhU, true);
        return true;
      }))
    return false;
  node("termset", m);
  return true;
}

// sumti 90= sumti-1 [VUhO # relative-clauses]
bool GrammarParser::sumti() {
  ENTER();
  return memo(MemoRule::Sumti, [&] {
    int m = mark();
    if (!sumti1()) return false;
    attempt([&] { return takeFree(WordClass::VUhO) && relativeClauses(); });
    node("sumti", m);
    return true;
  });
}

// sumti-1 91= sumti-2 [(ek | joik) [stag] KE # sumti /KEhE#/]
bool GrammarParser::sumti1() {
  ENTER();
  int m = mark();
  if (!sumti2()) return false;
  attempt([&] {
    if (!ek() && !joik()) return false;
    attempt([&] { return stag(); });
    if (!takeFree(WordClass::KE) || !sumti()) return false;
    takeTerminator(WordClass::KEhE, true);
    return true;
  });
  fold("sumti-1", m);
  return true;
}

// sumti-2 92= sumti-3 [joik-ek sumti-3] ...
bool GrammarParser::sumti2() {
  ENTER();
  int m = mark();
  if (!sumti3()) return false;
  while (attempt([&] { return joikEk() && sumti3(); })) {
  }
  fold("sumti-2", m);
  return true;
}

// sumti-3 93= sumti-4 [(ek | joik) [stag] BO # sumti-3]
bool GrammarParser::sumti3() {
  ENTER();
  int m = mark();
  if (!sumti4()) return false;
  attempt([&] {
    if (!ek() && !joik()) return false;
    attempt([&] { return stag(); });
    return takeFree(WordClass::BO) && sumti3();
  });
  fold("sumti-3", m);
  return true;
}

// sumti-4 94= sumti-5 | gek sumti gik sumti-4
bool GrammarParser::sumti4() {
  ENTER();
  int m = mark();
  if (sumti5()) return true;
  if (attempt([&] { return gek() && sumti() && gik() && sumti4(); })) {
    node("sumti-4", m);
    return true;
  }
  return false;
}

// sumti-5 95= [quantifier] sumti-6 [relative-clauses] | quantifier selbri /KU#/ [relative-clauses]
bool GrammarParser::sumti5() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              if (!quantifier() || !sumti6()) return false;
              attempt([&] { return relativeClauses(); });
              return true;
            }) ||
            attempt([&] {
              if (!sumti6()) return false;
              attempt([&] { return relativeClauses(); });
              return true;
            }) ||
            attempt([&] {
              if (!quantifier() || !selbri()) return false;
              takeTerminator(WordClass::KU, true);
              attempt([&] { return relativeClauses(); });
              return true;
            });
  if (!ok) return false;
  fold("sumti-5", m);
  return true;
}

// sumti-6 97= (LAhE # | NAhE BO #) [relative-clauses] sumti /LUhU#/ | KOhA # | lerfu-string /BOI#/
//   | LA # [relative-clauses] CMENE ... # | (LA | LE) # sumti-tail /KU#/ | LI # mex /LOhO#/
//   | ZO any-word # | LU text /LIhU#/ | LOhU any-word ... LEhU # | ZOI any-word anything any-word #
bool GrammarParser::sumti6() {
  ENTER();
  return memo(MemoRule::Sumti6, [&] {
    int m = mark();
    bool ok = false;
    switch (cur()) {
      case WordClass::LAhE:
      case WordClass::NAhE:
        ok = attempt([&] {
          if (!takeFree(WordClass::LAhE) && !(take(WordClass::NAhE) && takeFree(WordClass::BO)))
            return false;
          attempt([&] { return relativeClauses(); });
          if (!sumti()) return false;
          takeTerminator(WordClass::LUhU, true);
          return true;
        });
        break;
      case WordClass::KOhA:
        ok = takeFree(WordClass::KOhA);
        break;
      case WordClass::LA:
        ok = attempt([&] {
          takeFree(WordClass::LA);
          attempt([&] { return relativeClauses(); });
          if (!take(WordClass::CMENE)) return false;
          while (take(WordClass::CMENE)) {
          }
          frees();
          return true;
        });
        [[fallthrough]];
      case WordClass::LE:
        ok = ok || attempt([&] {
               if (!takeFree(WordClass::LA) && !takeFree(WordClass::LE)) return false;
               if (!sumtiTail()) return false;
               takeTerminator(WordClass::KU, true);
               return true;
             });
        break;
      case WordClass::LI:
        ok = attempt([&] {
          if (!takeFree(WordClass::LI) || !mex()) return false;
          takeTerminator(WordClass::LOhO, true);
          return true;
        });
        break;
      case WordClass::ZO:
        ok = attempt([&] { return take(WordClass::ZO) && takeFree(WordClass::AnyWord); });
        break;
      case WordClass::LU:
        ok = attempt([&] {
          if (!take(WordClass::LU)) return false;
          textNested();
          takeTerminator(WordClass::LIhU, true);
          return true;
        });
        break;
      case WordClass::LOhU:
        ok = attempt([&] {
          take(WordClass::LOhU);
          while (take(WordClass::AnyWord)) {
          }
          return takeFree(WordClass::LEhU);
        });
        break;
      case WordClass::ZOI:
        ok = attempt([&] {
          if (!take(WordClass::ZOI) || !take(WordClass::AnyWord)) return false;
          while (take(WordClass::Anything)) {
          }
          return takeFree(WordClass::AnyWord);
        });
        break;
      default:
        ok = attempt([&] {
          if (!lerfuString()) return false;
          takeTerminator(WordClass::BOI, true);
          return true;
        });
        if (!ok) {
          // Record what could have begun a sumti here, for the error message.
          is(WordClass::KOhA);
          is(WordClass::LE);
          is(WordClass::LA);
        }
        break;
    }
    if (!ok) return false;
    fold("sumti-6", m);
    return true;
  });
}

// sumti-tail 111= [sumti-6 [relative-clauses]] sumti-tail-1 | relative-clauses sumti-tail-1
bool GrammarParser::sumtiTail() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              if (!sumti6()) return false;
              attempt([&] { return relativeClauses(); });
              return sumtiTail1();
            }) ||
            sumtiTail1() || attempt([&] { return relativeClauses() && sumtiTail1(); });
  if (!ok) return false;
  node("sumti-tail", m);
  return true;
}

// sumti-tail-1 112= [quantifier] selbri [relative-clauses] | quantifier sumti
bool GrammarParser::sumtiTail1() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              if (!quantifier() || !selbri()) return false;
              attempt([&] { return relativeClauses(); });
              return true;
            }) ||
            attempt([&] {
              if (!selbri()) return false;
              attempt([&] { return relativeClauses(); });
              return true;
            }) ||
            attempt([&] { return quantifier() && sumti(); });
  if (!ok) return false;
  fold("sumti-tail-1", m);
  return true;
}

// relative-clauses 121= relative-clause [ZIhE # relative-clause] ...
bool GrammarParser::relativeClauses() {
  ENTER();
  return memo(MemoRule::RelativeClauses, [&] {
    int m = mark();
    if (!relativeClause()) return false;
    while (attempt([&] { return takeFree(WordClass::ZIhE) && relativeClause(); })) {
    }
    fold("relative-clauses", m);
    return true;
  });
}

// relative-clause 122= GOI # term /GEhU#/ | NOI # subsentence /KUhO#/
bool GrammarParser::relativeClause() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              if (!takeFree(WordClass::GOI) || !term()) return false;
              takeTerminator(WordClass::GEhU, true);
              return true;
            }) ||
            attempt([&] {
              if (!takeFree(WordClass::NOI) || !subsentence()) return false;
              takeTerminator(WordClass::KUhO, true);
              return true;
            });
  if (!ok) return false;
  node("relative-clause", m);
  return true;
}

}  // namespace vin::parser
