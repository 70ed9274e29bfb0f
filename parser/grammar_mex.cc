// The grammar of numbers and letterals, quantifiers and mathematical expressions.
#include "parser/grammar_rules.h"

namespace vin::parser {

// quantifier 300= number /BOI#/ | VEI # mex /VEhO#/
bool GrammarParser::quantifier() {
  ENTER();
  return memo(MemoRule::Quantifier, [&] {
    int m = mark();
    if (number()) {
      takeTerminator(WordClass::BOI, true);
    } else if (!attempt([&] {
                 if (!takeFree(WordClass::VEI) || !mex()) return false;
                 takeTerminator(WordClass::VEhO, true);
                 return true;
               })) {
      return false;
    }
    node("quantifier", m);
    return true;
  });
}

// mex 310= mex-1 [operator mex-1] ... | FUhA # rp-expression
bool GrammarParser::mex() {
  ENTER();
  return memo(MemoRule::Mex, [&] {
    int m = mark();
    if (mex1()) {
      while (attempt([&] { return operatorRule() && mex1(); })) {
      }
      node("mex", m);
      return true;
    }
    if (attempt([&] { return takeFree(WordClass::FUhA) && rpExpression(); })) {
      node("mex", m);
      return true;
    }
    return false;
  });
}

// mex-1 311= mex-2 [BIhE # operator mex-1]
bool GrammarParser::mex1() {
  ENTER();
  int m = mark();
  if (!mex2()) return false;
  attempt([&] { return takeFree(WordClass::BIhE) && operatorRule() && mex1(); });
  fold("mex-1", m);
  return true;
}

// mex-2 312= operand | [PEhO #] operator mex-2 ... /KUhE#/
bool GrammarParser::mex2() {
  ENTER();
  int m = mark();
  if (operand()) return true;
  return attempt([&] {
    takeFree(WordClass::PEhO);
    if (!operatorRule() || !mex2()) return false;
    while (mex2()) {
    }
    takeTerminator(WordClass::KUhE, true);
    node("mex-2", m);
    return true;
  });
}

// rp-expression 330= rp-operand rp-operand operator
// rp-operand 332= operand | rp-expression
// Read as reverse Polish notation: operands go on the node stack, and each operator takes the
// two nodes before it into one rp-expression.
bool GrammarParser::rpExpression() {
  ENTER();
  int m = mark();
  int p = pos_;
  int depth = 0;
  bool combined = false;
  while (true) {
    if (operand()) {
      ++depth;
      continue;
    }
    if (depth >= 2) {
      int before = mark();
      if (operatorRule()) {
        node("rp-expression", before - 2);
        --depth;
        combined = true;
        continue;
      }
    }
    break;
  }
  if (depth != 1 || !combined) {
    reset(m, p);
    return false;
  }
  return true;
}

// operator 370= operator-1 [joik-jek operator-1 | joik [stag] KE # operator /KEhE#/] ...
bool GrammarParser::operatorRule() {
  ENTER();
  return memo(MemoRule::Operator, [&] {
    int m = mark();
    if (!operator1()) return false;
    while (attempt([&] { return joikJek() && operator1(); }) || attempt([&] {
             if (!joik()) return false;
             attempt([&] { return stag(); });
             if (!takeFree(WordClass::KE) || !operatorRule()) return false;
             takeTerminator(WordClass::KEhE, true);
             return true;
           })) {
    }
    node("operator", m);
    return true;
  });
}

// operator-1 371= operator-2 | guhek operator-1 gik operator-2
//   | operator-2 (jek | joik) [stag] BO # operator-1
bool GrammarParser::operator1() {
  ENTER();
  int m = mark();
  if (attempt([&] {
        if (!operator2() || !(jek() || joik())) return false;
        attempt([&] { return stag(); });
        return takeFree(WordClass::BO) && operator1();
      })) {
    node("operator-1", m);
    return true;
  }
  if (operator2()) return true;
  if (attempt([&] { return guhek() && operator1() && gik() && operator2(); })) {
    node("operator-1", m);
    return true;
  }
  return false;
}

// operator-2 372= mex-operator | KE # operator /KEhE#/
bool GrammarParser::operator2() {
  ENTER();
  int m = mark();
  if (mexOperator()) return true;
  return attempt([&] {
    if (!takeFree(WordClass::KE) || !operatorRule()) return false;
    takeTerminator(WordClass::KEhE, true);
    node("operator-2", m);
    return true;
  });
}

// mex-operator 374= SE # mex-operator | NAhE # mex-operator | MAhO # mex /TEhU#/
//   | NAhU # selbri /TEhU#/ | VUhU #
bool GrammarParser::mexOperator() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] { return takeFree(WordClass::SE) && mexOperator(); }) ||
            attempt([&] { return takeFree(WordClass::NAhE) && mexOperator(); }) || attempt([&] {
              if (!takeFree(WordClass::MAhO) || !mex()) return false;
              takeTerminator(WordClass::TEhU, true);
              return true;
            }) ||
            attempt([&] {
              if (!takeFree(WordClass::NAhU) || !selbri()) return false;
              takeTerminator(WordClass::TEhU, true);
              return true;
            }) ||
            takeFree(WordClass::VUhU);
  if (!ok) return false;
  fold("mex-operator", m);
  return true;
}

// operand 381= operand-1 [(ek | joik) [stag] KE # operand /KEhE#/]
bool GrammarParser::operand() {
  ENTER();
  return memo(MemoRule::Operand, [&] {
    int m = mark();
    if (!operand1()) return false;
    attempt([&] {
      if (!ek() && !joik()) return false;
      attempt([&] { return stag(); });
      if (!takeFree(WordClass::KE) || !operand()) return false;
      takeTerminator(WordClass::KEhE, true);
      return true;
    });
    fold("operand", m);
    return true;
  });
}

// operand-1 382= operand-2 [joik-ek operand-2] ...
bool GrammarParser::operand1() {
  ENTER();
  int m = mark();
  if (!operand2()) return false;
  while (attempt([&] { return joikEk() && operand2(); })) {
  }
  fold("operand-1", m);
  return true;
}

// operand-2 383= operand-3 [(ek | joik) [stag] BO # operand-2]
bool GrammarParser::operand2() {
  ENTER();
  int m = mark();
  if (!operand3()) return false;
  attempt([&] {
    if (!ek() && !joik()) return false;
    attempt([&] { return stag(); });
    return takeFree(WordClass::BO) && operand2();
  });
  fold("operand-2", m);
  return true;
}

// operand-3 385= quantifier | lerfu-string /BOI#/ | NIhE # selbri /TEhU#/ | MOhE # sumti /TEhU#/
//   | JOhI # mex-2 ... /TEhU#/ | gek operand gik operand-3
//   | (LAhE # | NAhE BO #) operand /LUhU#/
bool GrammarParser::operand3() {
  ENTER();
  int m = mark();
  bool ok = quantifier() || attempt([&] {
              if (!lerfuString()) return false;
              takeTerminator(WordClass::BOI, true);
              return true;
            }) ||
            attempt([&] {
              if (!takeFree(WordClass::NIhE) || !selbri()) return false;
              takeTerminator(WordClass::TEhU, true);
              return true;
            }) ||
            attempt([&] {
              if (!takeFree(WordClass::MOhE) || !sumti()) return false;
              takeTerminator(WordClass::TEhU, true);
              return true;
            }) ||
            attempt([&] {
              if (!takeFree(WordClass::JOhI) || !mex2()) return false;
              while (mex2()) {
              }
              takeTerminator(WordClass::TEhU, true);
              return true;
            }) ||
            attempt([&] { return gek() && operand() && gik() && operand3(); }) || attempt([&] {
              if (!takeFree(WordClass::LAhE) && !(take(WordClass::NAhE) && takeFree(WordClass::BO)))
                return false;
              if (!operand()) return false;
              takeTerminator(WordClass::LUhU, true);
              return true;
            });
  if (!ok) return false;
  fold("operand-3", m);
  return true;
}

// number 812= PA [PA | lerfu-word] ...
bool GrammarParser::number() {
  ENTER();
  int m = mark();
  if (!take(WordClass::PA)) return false;
  while (take(WordClass::PA) || lerfuWord()) {
  }
  fold("number", m);
  return true;
}

// lerfu-string 817= lerfu-word [PA | lerfu-word] ...
bool GrammarParser::lerfuString() {
  ENTER();
  int m = mark();
  if (!lerfuWord()) return false;
  while (take(WordClass::PA) || lerfuWord()) {
  }
  fold("lerfu-string", m);
  return true;
}

// lerfu-word 987= BY | any-word BU | LAU lerfu-word | TEI lerfu-string FOI
// (A word with BU reaches the grammar as one BY.)
bool GrammarParser::lerfuWord() {
  ENTER();
  int m = mark();
  if (take(WordClass::BY)) return true;
  bool ok = attempt([&] { return take(WordClass::LAU) && lerfuWord(); }) ||
            attempt([&] { return take(WordClass::TEI) && lerfuString() && take(WordClass::FOI); });
  if (!ok) return false;
  node("lerfu-word", m);
  return true;
}

}  // namespace vin::parser
