// The grammar's upper levels: texts inside quotations and parentheses, paragraphs, statements,
// sentences and bridi tails, fragments, and the free modifiers that may follow a structure word.
#include <vector>

#include "parser/grammar_rules.h"

namespace vin::parser {

// text 0= [NAI ...] [CMENE ... # | (indicators & free ...)] [joik-jek] text-1
bool GrammarParser::textNested() {
  ENTER();
  int m = mark();
  textOpening();
  text1();
  node("text", m);
  return true;
}

// The part of the text rule before text-1, shared by the whole text and the texts inside
// quotations and parentheses. A text may begin with a connective, but not with the joik of a
// forethought gek (joi gi ...).
void GrammarParser::textOpening() {
  while (take(WordClass::NAI)) {
  }
  if (is(WordClass::CMENE)) {
    while (take(WordClass::CMENE)) {
    }
    frees();
  } else {
    indicators();
    frees();
  }
  attempt([&] { return joikJek() && !is(WordClass::GI); });
}

// The sentence separators before a text's first paragraph: (I [jek | joik] [[stag] BO] #) ...
// True when there was one.
bool GrammarParser::leadingSeparators() {
  bool any = false;
  while (take(WordClass::I)) {
    attempt([&] { return jek() || joik(); });
    attempt([&] { return taggedWord(WordClass::BO); });
    frees();
    any = true;
  }
  return any;
}

// NIhO ... #
void GrammarParser::paragraphSeparators() {
  while (take(WordClass::NIhO)) {
  }
  frees();
}

// text-1 2= [(I [jek | joik] [[stag] BO] #) ... | NIhO ... #] [paragraphs]
// paragraphs 4= paragraph [NIhO ... # paragraphs]
bool GrammarParser::text1() {
  ENTER();
  return memo(MemoRule::Text1, [&] {
    int m = mark();
    if (!leadingSeparators() && is(WordClass::NIhO)) paragraphSeparators();
    if (paragraph()) {
      // A paragraph separator at the end of the quoted text still belongs to it.
      while (is(WordClass::NIhO)) {
        paragraphSeparators();
        if (!paragraph()) break;
      }
    }
    node("text-1", m);
    return true;
  });
}

// paragraph 10= (statement | fragment) [I # [statement | fragment]] ...
bool GrammarParser::paragraph() {
  ENTER();
  int m = mark();
  if (!statement() && !fragment()) return false;
  while (take(WordClass::I)) {
    frees();
    if (!statement()) fragment();
  }
  node("paragraph", m);
  return true;
}

// statement 11= statement-1 | prenex statement
bool GrammarParser::statement() {
  ENTER();
  return memo(MemoRule::Statement, [&] {
    int m = mark();
    if (statement1()) {
      fold("statement", m);
      return true;
    }
    if (attempt([&] { return prenex() && statement(); })) {
      node("statement", m);
      return true;
    }
    return false;
  });
}

// statement-1 12= statement-2 [I joik-jek [statement-2]] ...
bool GrammarParser::statement1() {
  ENTER();
  int m = mark();
  if (!statement2()) return false;
  while (sentenceJoinsAllowed() && attempt([&] {
           if (!take(WordClass::I) || !joikJek()) return false;
           statement2();
           return true;
         })) {
  }
  fold("statement-1", m);
  return true;
}

// statement-2 13= statement-3 [I [jek | joik] [stag] BO # [statement-2]]
bool GrammarParser::statement2() {
  ENTER();
  return memo(MemoRule::Statement2, [&] {
    int m = mark();
    if (!statement3()) return false;
    if (sentenceJoinsAllowed())
      attempt([&] {
        if (!take(WordClass::I)) return false;
        attempt([&] { return jek() || joik(); });
        if (!taggedWord(WordClass::BO)) return false;
        statement2();
        return true;
      });
    fold("statement-2", m);
    return true;
  });
}

// statement-3 14= sentence | [tag] TUhE # text-1 /TUhU#/
bool GrammarParser::statement3() {
  ENTER();
  int m = mark();
  if (sentence()) {
    fold("statement-3", m);
    return true;
  }
  return attempt([&] {
    attempt([&] { return tag(); });
    if (!takeFree(WordClass::TUhE) || !closedBy(text1(), WordClass::TUhU, true)) return false;
    node("statement-3", m);
    return true;
  });
}

// fragment 20= ek # | gihek # | quantifier | NA # | terms /VAU#/ | prenex | relative-clauses
//              | links | linkargs
// Tried as prenex, terms, then the rest: an ordered choice must try the longer readings first.
bool GrammarParser::fragment() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] { return prenex(); }) ||
            attempt([&] { return closedBy(terms(), WordClass::VAU, true); }) ||
            attempt([&] { return freesAfter(ek()); }) ||
            attempt([&] { return freesAfter(gihek()); }) || attempt([&] { return quantifier(); }) ||
            attempt([&] { return takeFree(WordClass::NA); }) ||
            attempt([&] { return relativeClauses(); }) || attempt([&] { return links(); }) ||
            attempt([&] { return linkargs(); });
  if (!ok) return false;
  node("fragment", m);
  return true;
}

// prenex 30= terms ZOhU #
bool GrammarParser::prenex() {
  ENTER();
  int m = mark();
  return attempt([&] {
    if (!terms() || !takeFree(WordClass::ZOhU)) return false;
    node("prenex", m);
    return true;
  });
}

// sentence 40= [terms [CU #]] bridi-tail
// The terms are greedy, but the last term may be the start of the bridi tail (a letteral before
// MOI, say), so when the tail fails after all the terms, it is tried after one or two fewer.
bool GrammarParser::sentence() {
  ENTER();
  return memo(MemoRule::Sentence, [&] {
    int m = mark();
    int p = pos_;
    std::vector<int> ends;
    while (terms1()) ends.push_back(pos_);
    size_t n = ends.size();
    for (size_t k = n; k > 0 && k + kTermsGivenBack >= n; --k) {
      reset(m + static_cast<int>(k), ends[k - 1]);
      int tail = mark();
      if (!attempt([&] {
            takeFree(WordClass::CU);
            return bridiTail();
          }))
        continue;
      // Wrap the first k terms, then put the tail's nodes back after them.
      std::vector<NodeRef> tailNodes(stack_.begin() + tail, stack_.end());
      stack_.resize(static_cast<size_t>(tail));
      node("terms", m);
      stack_.insert(stack_.end(), tailNodes.begin(), tailNodes.end());
      node("sentence", m);
      return true;
    }
    reset(m, p);
    if (bridiTail()) {
      node("sentence", m);
      return true;
    }
    return false;
  });
}

// subsentence 41= sentence | prenex subsentence
bool GrammarParser::subsentence() {
  ENTER();
  return memo(MemoRule::Subsentence, [&] {
    int m = mark();
    if (sentence()) return true;
    if (attempt([&] { return prenex() && subsentence(); })) {
      node("subsentence", m);
      return true;
    }
    return false;
  });
}

// bridi-tail 50= bridi-tail-1 [gihek [stag] KE # bridi-tail /KEhE#/ tail-terms]
bool GrammarParser::bridiTail() {
  ENTER();
  return memo(MemoRule::BridiTail, [&] {
    int m = mark();
    if (!bridiTail1()) return false;
    attempt([&] {
      if (!gihek() || !taggedWord(WordClass::KE) || !closedBy(bridiTail(), WordClass::KEhE, true))
        return false;
      tailTerms();
      return true;
    });
    node("bridi-tail", m);
    return true;
  });
}

// bridi-tail-1 51= bridi-tail-2 [gihek # bridi-tail-2 tail-terms] ...
bool GrammarParser::bridiTail1() {
  ENTER();
  int m = mark();
  if (!bridiTail2()) return false;
  // A gihek followed by KE opens a group of bridi tails that runs to its KEhE, or without one
  // to the end of the tail: gi'eke A gi'a B is "and (A or B)", not "(and A) or B".
  auto keBridiTailFollows = [&] {
    return probe([&] { return gihek() && taggedWord(WordClass::KE) && bridiTail(); });
  };
  while (!keBridiTailFollows() && attempt([&] {
    if (!freesAfter(gihek()) || !bridiTail2()) return false;
    tailTerms();
    return true;
  })) {
    // Each further gihek nests the tails before it, so that every bridi-tail-1 node joins two.
    node("bridi-tail-1", m);
  }
  return true;
}

// bridi-tail-2 52= bridi-tail-3 [gihek [stag] BO # bridi-tail-2 tail-terms]
bool GrammarParser::bridiTail2() {
  ENTER();
  return memo(MemoRule::BridiTail2, [&] {
    int m = mark();
    if (!bridiTail3()) return false;
    attempt([&] {
      if (!gihek() || !taggedWord(WordClass::BO) || !bridiTail2()) return false;
      tailTerms();
      return true;
    });
    fold("bridi-tail-2", m);
    return true;
  });
}

// bridi-tail-3 53= selbri tail-terms | gek-sentence
bool GrammarParser::bridiTail3() {
  ENTER();
  int m = mark();
  if (attempt([&] {
        if (!selbri()) return false;
        tailTerms();
        return true;
      })) {
    fold("bridi-tail-3", m);
    return true;
  }
  return gekSentence();
}

// gek-sentence 54= gek subsentence gik subsentence tail-terms | [tag] KE # gek-sentence /KEhE#/
//                  | NA # gek-sentence
bool GrammarParser::gekSentence() {
  ENTER();
  int m = mark();
  bool ok = attempt([&] {
              if (!gek() || !subsentence() || !gik() || !subsentence()) return false;
              tailTerms();
              return true;
            }) ||
            attempt([&] {
              attempt([&] { return tag(); });
              return takeFree(WordClass::KE) && closedBy(gekSentence(), WordClass::KEhE, true);
            }) ||
            attempt([&] { return takeFree(WordClass::NA) && gekSentence(); });
  if (!ok) return false;
  node("gek-sentence", m);
  return true;
}

// tail-terms 71= [terms] /VAU#/
bool GrammarParser::tailTerms() {
  ENTER();
  int m = mark();
  terms();
  takeTerminator(WordClass::VAU, true);
  node("tail-terms", m);
  return true;
}

// free 32= SEI # [terms [CU #]] selbri /SEhU/ | SOI # sumti [sumti] /SEhU/
//   | vocative [relative-clauses] selbri [relative-clauses] /DOhU/
//   | vocative [relative-clauses] CMENE ... # [relative-clauses] /DOhU/
//   | vocative [sumti] /DOhU/ | (number | lerfu-string) MAI | TO text /TOI/
//   | XI # (number | lerfu-string) /BOI/ | XI # VEI # mex /VEhO/
bool GrammarParser::free() {
  WordClass c = cur();
  // Only these words can begin a free modifier; the test keeps the common case cheap.
  if (c != WordClass::SEI && c != WordClass::SOI && c != WordClass::COI && c != WordClass::DOI &&
      c != WordClass::PA && c != WordClass::BY && c != WordClass::LAU && c != WordClass::TEI &&
      c != WordClass::TO && c != WordClass::XI) {
    return false;
  }
  ENTER();
  return memo(MemoRule::Free, [&] {
    int m = mark();
    // The vocative forms: vocative [relative-clauses] ... [relative-clauses] /DOhU/.
    auto vocativeOpening = [&] {
      if (!vocative()) return false;
      attempt([&] { return relativeClauses(); });
      return true;
    };
    auto vocativeClosing = [&] {
      attempt([&] { return relativeClauses(); });
      takeTerminator(WordClass::DOhU, false);
      return true;
    };
    bool ok = attempt([&] {
                if (!takeFree(WordClass::SEI)) return false;
                attempt([&] {
                  if (!terms()) return false;
                  takeFree(WordClass::CU);
                  return true;
                });
                return closedBy(selbri(), WordClass::SEhU, false);
              }) ||
              attempt([&] {
                if (!takeFree(WordClass::SOI) || !sumti()) return false;
                sumti();
                takeTerminator(WordClass::SEhU, false);
                return true;
              }) ||
              attempt([&] { return vocativeOpening() && selbri() && vocativeClosing(); }) ||
              attempt([&] {
                if (!vocativeOpening() || !take(WordClass::CMENE)) return false;
                while (take(WordClass::CMENE)) {
                }
                frees();
                return vocativeClosing();
              }) ||
              attempt([&] {
                if (!vocative()) return false;
                sumti();
                takeTerminator(WordClass::DOhU, false);
                return true;
              }) ||
              attempt([&] { return (number() || lerfuString()) && take(WordClass::MAI); }) ||
              attempt([&] {
                return take(WordClass::TO) && closedBy(textNested(), WordClass::TOI, false);
              }) ||
              attempt([&] {
                if (!takeFree(WordClass::XI)) return false;
                if (number() || lerfuString()) return closedBy(true, WordClass::BOI, false);
                return takeFree(WordClass::VEI) && closedBy(mex(), WordClass::VEhO, false);
              });
    if (!ok) return false;
    node("free", m);
    return true;
  });
}

// vocative 415= (COI [NAI]) ... & DOI
bool GrammarParser::vocative() {
  ENTER();
  int m = mark();
  bool any = false;
  while (take(WordClass::COI)) {
    take(WordClass::NAI);
    any = true;
  }
  if (take(WordClass::DOI)) any = true;
  if (!any) return false;
  fold("vocative", m);
  return true;
}

// indicators 411= [FUhE] indicator ...
bool GrammarParser::indicators() {
  ENTER();
  int m = mark();
  int p = pos_;
  take(WordClass::FUhE);
  if (!indicator()) {
    reset(m, p);
    return false;
  }
  while (indicator()) {
  }
  node("indicators", m);
  return true;
}

// indicator 413= (UI | CAI) [NAI] | Y | DAhO | FUhO
bool GrammarParser::indicator() {
  ENTER();
  int m = mark();
  if (take(WordClass::UI) || take(WordClass::CAI)) {
    take(WordClass::NAI);
    fold("indicator", m);
    return true;
  }
  return take(WordClass::Y) || take(WordClass::DAhO) || take(WordClass::FUhO);
}

}  // namespace vin::parser
