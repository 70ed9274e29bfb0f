// The grammar, checked as trees: one table of (text, bracketed tree) per family of rules, the
// restored terminators, the error messages and the recovery after a sentence that fails.
#include "parser/grammar_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "parser/node_table.h"
#include "parser/token_stream.h"

namespace vin::parser {

namespace {

// What one parse leaves for a test to compare, as plain strings, so that a mismatch prints the
// whole tree or message text instead of node numbers.
struct Parsed {
  // The bracketed tree without its line end: a node is its rule name and its children in
  // parentheses, a word stands bare, and a restored terminator is in upper case.
  std::string tree;
  std::string messages;  // one per line
  // Taken from the parser's own result and not worked out from `messages`, so a test can check
  // that the two agree.
  bool ok;
};

// Takes a text down the full path: tokens, parse, bracketed tree. The tree is written from the
// collector together with the tokens, so `tokens` has to stay alive until writeBracketed()
// returns. `restore` decides whether terminators the text leaves out show up as leaves.
Parsed parse(std::string_view text, bool restore) {
  TokenStream tokens = readTokens(std::string(text));
  // The parser hands over the finished tree statement by statement; the collector gathers it so
  // that it can be written in one go after the parse.
  TreeCollector collector;
  ParseOptions options;
  options.restoreTerminators = restore;
  // The result carries the messages and the verdict, while the tree arrives through the collector.
  ParseResult result = parseText(tokens, options, &collector);
  Parsed p;
  writeBracketed(collector.tree, tokens, &p.tree);
  // Needs a non-empty string: pop_back() on an empty one is undefined. It relies on
  // writeBracketed() ending its output with a line end, which the expected trees in the tables
  // don't have.
  p.tree.pop_back();  // the line end
  // A message comes without its line end, so one is added to each. A parse without messages leaves
  // the string empty, and expectRecovery() builds on that.
  for (const ParseMessage& m : result.messages) p.messages += m.text + "\n";
  p.ok = result.ok;
  return p;
}

// One row of a table. The pointers refer to string literals, which live as long as the program, so
// nothing is owned or copied here.
struct TreeCase {
  const char* text;
  const char* tree;
};

// The size N is deduced from the array, so a row can be added to a table without keeping a count
// in step.
template <size_t N>
void expectTrees(const TreeCase (&cases)[N], bool restore) {
  // The checks are EXPECT and not ASSERT, so a failing row doesn't hide the ones after it; the
  // text is printed because the tables give their rows no names.
  for (const TreeCase& c : cases) {
    Parsed p = parse(c.text, restore);
    EXPECT_EQ(p.tree, c.tree) << "text: " << c.text;
    // Checked apart from the tree, because a statement repaired by recovery has a tree too. The
    // messages are printed to show what the parser objected to.
    EXPECT_TRUE(p.ok) << "text: " << c.text << "\n" << p.messages;
  }
}

// A term is a bare sumti, a sumti behind a place tag (fo, fa, fe), or a tag or na closed by ku.
// That ku is what makes `pu` a term here: in `mi pu klama`, under TensesAndModals, the same word
// goes into the selbri.
TEST(GrammarTest, TermsAndPlaceTags) {
  // To read the trees: the numbered levels of sumti, selbri and bridi-tail appear only where they
  // hold more than one child. So `mi` is sumti(mi) with no inner level, and bridi-tail-3 shows up
  // when terms follow the predicate, as in `klama fe do`, but not for a lone `klama`.
  const TreeCase cases[] = {
      {"mi klama fo le zarci",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tanru-unit(klama)) tail-terms(terms(term(fo "
       "sumti(sumti-6(le sumti-tail(selbri(tanru-unit(zarci)))))))))))))"},
      {"fa mi klama fe do",
       "text(paragraph(sentence(terms(term(fa sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tanru-unit(klama)) tail-terms(terms(term(fe "
       "sumti(do)))))))))"},
      {"mi klama do fi'o zdani le zarci",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tanru-unit(klama)) tail-terms(terms(term(sumti(do)) "
       "term(tag(tense-modal(fi'o selbri(tanru-unit(zdani)))) sumti(sumti-6(le "
       "sumti-tail(selbri(tanru-unit(zarci)))))))))))))"},
      {"mi pu ku klama",
       "text(paragraph(sentence(terms(term(sumti(mi)) term(tag(pu) ku)) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
      {"na ku mi klama",
       "text(paragraph(sentence(terms(term(na ku) term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
      {"mi ce'e do klama",
       "text(paragraph(sentence(terms(terms-2(term(sumti(mi)) ce'e term(sumti(do)))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
  };
  // With false, elided terminators leave no trace, so each leaf in these trees is a word of the
  // text. RestoredTerminators covers the other setting.
  expectTrees(cases, false);
}

// The word after the article settles the shape: `mi` in `le mi gerku` is a possessor inside the
// sumti-tail, while `ci` in `le ci mei` belongs to the predicate unit `ci mei` and is no
// quantifier. In `re nanmu` the quantifier takes a selbri directly, with no article and no
// sumti-6.
TEST(GrammarTest, Descriptions) {
  // A description swallows the predicate word behind it, so `le mi gerku` has none left for a
  // sentence and is kept as a fragment. In `re nanmu cu klama` the cu ends the description and
  // klama becomes the sentence's predicate.
  const TreeCase cases[] = {
      {"le mi gerku",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(le sumti-tail(mi "
       "selbri(tanru-unit(gerku))))))))))"},
      {"ro lo gerku",
       "text(paragraph(fragment(terms(term(sumti(sumti-5(quantifier(ro) sumti-6(lo "
       "sumti-tail(selbri(tanru-unit(gerku)))))))))))"},
      {"re nanmu cu klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-5(quantifier(re) "
       "selbri(tanru-unit(nanmu)))))) cu bridi-tail(selbri(tanru-unit(klama))))))"},
      {"le ci mei",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(le "
       "sumti-tail(selbri(tanru-unit(tanru-unit-2(ci mei)))))))))))"},
      {"la'e di'u cu melbi",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(la'e sumti(di'u))))) cu "
       "bridi-tail(selbri(tanru-unit(melbi))))))"},
      {"na'e bo mi klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(na'e bo sumti(mi))))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
  };
  expectTrees(cases, false);
}

// poi and noi take a whole sentence, goi takes a term. A clause right after the noun goes inside
// the sumti-tail; after vu'o it stands beside the finished sumti-6, so it applies to the complete
// sumti.
TEST(GrammarTest, RelativeClauses) {
  // In the first row cu can't continue the clause's bridi tail, so it ends both the clause and the
  // description, and barda becomes the main predicate. Without cu, `klama barda` would read as one
  // tanru inside the clause.
  const TreeCase cases[] = {
      {"le nanmu poi klama cu barda",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(le "
       "sumti-tail(sumti-tail-1(selbri(tanru-unit(nanmu)) relative-clause(poi "
       "sentence(bridi-tail(selbri(tanru-unit(klama))))))))))) cu "
       "bridi-tail(selbri(tanru-unit(barda))))))"},
      {"le nanmu noi barda ku'o cu klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(le "
       "sumti-tail(sumti-tail-1(selbri(tanru-unit(nanmu)) relative-clause(noi "
       "sentence(bridi-tail(selbri(tanru-unit(barda)))) ku'o))))))) cu "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
      {"ko'a goi la djan. cu klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-5(ko'a relative-clause(goi "
       "term(sumti(sumti-6(la djan)))))))) cu bridi-tail(selbri(tanru-unit(klama))))))"},
      {"mi klama le zarci vu'o poi barda",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tanru-unit(klama)) tail-terms(terms(term(sumti(sumti-6(le "
       "sumti-tail(selbri(tanru-unit(zarci)))) vu'o relative-clause(poi "
       "sentence(bridi-tail(selbri(tanru-unit(barda))))))))))))))"},
  };
  expectTrees(cases, false);
}

// The level of the node shows how tightly a connective binds. `mi e do` joins at sumti-2; `e bo`
// makes a sumti-3 that serves as the first operand of the following `a`; `e ke` joins at sumti-1
// and takes everything up to ke'e as its right side.
TEST(GrammarTest, Connectives) {
  // Compounds written as one word come apart into their parts: `.ije` gives i and jek(je), `na.e`
  // gives ek(na e), and a nai after the connective joins the same node. Sentences joined with ge
  // ... gi form a gek-sentence, which the grammar places under a bridi-tail of an outer sentence
  // without terms.
  const TreeCase cases[] = {
      {"mi e do klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-2(mi ek(e) do)))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
      {"mi e ke do a la djan. ke'e klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-1(mi ek(e) ke sumti(sumti-2(do ek(a) "
       "sumti-6(la djan))) ke'e)))) bridi-tail(selbri(tanru-unit(klama))))))"},
      {"mi e bo do a la djan. klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-2(sumti-3(mi ek(e) bo do) ek(a) sumti-6(la "
       "djan))))) bridi-tail(selbri(tanru-unit(klama))))))"},
      {"mi ga do gi la djan. klama",
       "text(paragraph(sentence(terms(term(sumti(mi)) term(sumti(sumti-4(gek(ga) sumti(do) gik(gi) "
       "sumti-6(la djan))))) bridi-tail(selbri(tanru-unit(klama))))))"},
      {"mi klama gi'e citka",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-1(selbri(tanru-unit(klama)) gihek(gi'e) "
       "selbri(tanru-unit(citka)))))))"},
      {"mi klama .ije do citka",
       "text(paragraph(statement-1(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama)))) i jek(je) sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(citka)))))))"},
      {"mi klama .ibo do citka",
       "text(paragraph(statement-2(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama)))) i bo sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(citka)))))))"},
      {"mi blanu je xekri",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(selbri-4(tanru-unit(blanu) jek(je) tanru-unit(xekri)))))))"},
      {"mi gu'e klama gi citka",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(selbri-6(guhek(gu'e) "
       "selbri(tanru-unit(klama)) gik(gi) tanru-unit(citka)))))))"},
      {"ge mi klama gi do citka",
       "text(paragraph(sentence(bridi-tail(gek-sentence(gek(ge) sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama)))) gik(gi) sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(citka)))))))))"},
      {"mi joi do klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-2(mi joik(joi) do)))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
      {"li pa bi'i ci",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(li mex(operand-1(quantifier(pa) "
       "joik(interval(bi'i)) quantifier(ci))))))))))"},
      {"mi ga'o bi'i ga'o do klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-2(mi joik(ga'o interval(bi'i) ga'o) do)))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
      {"mi klama .ije nai do citka",
       "text(paragraph(statement-1(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama)))) i jek(je nai) sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(citka)))))))"},
      {"mi na.e do klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-2(mi ek(na e) do)))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
  };
  expectTrees(cases, false);
}

// Units in a row are flat children of one selbri-3, however many there are. Tighter grouping shows
// as nesting: bo makes a selbri-6 that counts as one child, and ke ... ke'e makes a single
// tanru-unit around a selbri-3 of its own.
TEST(GrammarTest, Tanru) {
  // For example `sutra bo tavla cutci` has two children in its selbri-3, the pair sutra bo tavla
  // and then cutci, where the same words without bo give three. na is different: it wraps another
  // complete selbri in selbri-1.
  const TreeCase cases[] = {
      {"sutra tavla cutci",
       "text(paragraph(sentence(bridi-tail(selbri(selbri-3(tanru-unit(sutra) tanru-unit(tavla) "
       "tanru-unit(cutci)))))))"},
      {"sutra ke tavla cutci ke'e",
       "text(paragraph(sentence(bridi-tail(selbri(selbri-3(tanru-unit(sutra) "
       "tanru-unit(tanru-unit-2(ke selbri-3(tanru-unit(tavla) tanru-unit(cutci)) ke'e))))))))"},
      {"sutra bo tavla cutci",
       "text(paragraph(sentence(bridi-tail(selbri(selbri-3(selbri-6(tanru-unit(sutra) bo "
       "tanru-unit(tavla)) tanru-unit(cutci)))))))"},
      {"mi klama co sutra",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(selbri-2(tanru-unit(klama) co co-modifier(tanru-unit(sutra))))))))"},
      {"mi klama cei broda .i mi broda",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tanru-unit(klama cei "
       "broda)))) i sentence(terms(term(sumti(mi))) bridi-tail(selbri(tanru-unit(broda))))))"},
      {"mi jai gau klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(jai tag(gau) klama)))))))"},
      {"mi me la djan.",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(me sumti(sumti-6(la djan)))))))))"},
      {"mi nu'a su'i",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(nu'a su'i)))))))"},
      {"mi na klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(selbri-1(na "
       "selbri(tanru-unit(klama))))))))"},
  };
  expectTrees(cases, false);
}

// The two rows have the same nesting, once with kei written and once left out. The written kei is
// the last leaf of the tanru-unit-2, after the inner sentence; without it the abstraction runs to
// the end of the text, and its klama still belongs to the inner sentence.
TEST(GrammarTest, Abstractions) {
  const TreeCase cases[] = {
      {"mi djica lo nu do klama kei",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tanru-unit(djica)) tail-terms(terms(term(sumti(sumti-6(lo "
       "sumti-tail(selbri(tanru-unit(tanru-unit-2(nu sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(klama)))) kei))))))))))))))"},
      {"mi djuno le du'u do klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tanru-unit(djuno)) tail-terms(terms(term(sumti(sumti-6(le "
       "sumti-tail(selbri(tanru-unit(tanru-unit-2(du'u sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(klama))))))))))))))))))"},
  };
  expectTrees(cases, false);
}

// What follows a tag decides where it goes. Before a predicate it becomes part of the selbri (`mi
// pu klama`); before a sumti, tag and sumti form one term (`bau la djan.`, `se ja'e do`), and the
// predicate after them has no tag.
TEST(GrammarTest, TensesAndModals) {
  // A single word stands directly in tag(...). Several words get the node of the rule that joined
  // them: time-offset for `ba za`, interval-property for `pa roi`, simple-tense-modal for mixtures
  // such as `vi ze'u` or a word with nai or ki.
  const TreeCase cases[] = {
      {"mi pu klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(pu) "
       "tanru-unit(klama))))))"},
      {"mi ca'o klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(ca'o) "
       "tanru-unit(klama))))))"},
      {"mi ba za klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(time-offset(ba za)) "
       "tanru-unit(klama))))))"},
      {"mi bau la djan. tavla",
       "text(paragraph(sentence(terms(term(sumti(mi)) term(tag(bau) sumti(sumti-6(la djan)))) "
       "bridi-tail(selbri(tanru-unit(tavla))))))"},
      {"mi va klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(va) "
       "tanru-unit(klama))))))"},
      {"mi vi ze'u klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(simple-tense-modal(vi "
       "ze'u)) tanru-unit(klama))))))"},
      {"mi pa roi klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(interval-property(pa "
       "roi)) tanru-unit(klama))))))"},
      {"mi ca ki klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(simple-tense-modal(ca "
       "ki)) tanru-unit(klama))))))"},
      {"mi bai nai klama le zarci",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tag(simple-tense-modal(bai nai)) tanru-unit(klama)) "
       "tail-terms(terms(term(sumti(sumti-6(le sumti-tail(selbri(tanru-unit(zarci)))))))))))))"},
      {"mi zu'a klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(zu'a) "
       "tanru-unit(klama))))))"},
      {"mi ca'a klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tag(ca'a) "
       "tanru-unit(klama))))))"},
      {"mi se ja'e do klama",
       "text(paragraph(sentence(terms(term(sumti(mi)) term(tag(simple-tense-modal(se ja'e)) "
       "sumti(do))) bridi-tail(selbri(tanru-unit(klama))))))"},
  };
  expectTrees(cases, false);
}

// Infix operands and operators are flat children of one mex. A vei ... ve'o group counts as a
// quantifier, so it can stand as an operand of a larger expression.
TEST(GrammarTest, NumbersAndLetterals) {
  // boi matters in the fu'a row: `re boi ci` is two operands, whereas digits with nothing between
  // them run together, as `pa re` does in the pe'o row, where it is the single operand number(pa
  // re). Letter words run together in the same way: `by. cy.` is one lerfu-string and one sumti.
  const TreeCase cases[] = {
      {"li pa su'i re du li ci",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(li mex(quantifier(pa) operator(su'i) "
       "quantifier(re)))))) bridi-tail(bridi-tail-3(selbri(tanru-unit(du)) "
       "tail-terms(terms(term(sumti(sumti-6(li mex(quantifier(ci))))))))))))"},
      {"li vei pa su'i re ve'o pi'i ci",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(li mex(quantifier(vei mex(quantifier(pa) "
       "operator(su'i) quantifier(re)) ve'o) operator(pi'i) quantifier(ci)))))))))"},
      {"li fu'a re boi ci su'i",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(li mex(fu'a rp-expression(quantifier(re "
       "boi) quantifier(ci) operator(su'i))))))))))"},
      {"li pe'o su'i pa re ku'e",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(li mex(mex-2(pe'o operator(su'i) "
       "quantifier(number(pa re)) ku'e)))))))))"},
      {"mi viska by. cy.",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(bridi-tail-3(selbri(tanru-unit(viska)) "
       "tail-terms(terms(term(sumti(lerfu-string(by cy))))))))))"},
      {"ta ny. moi",
       "text(paragraph(sentence(terms(term(sumti(ta))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(ny moi)))))))"},
  };
  expectTrees(cases, false);
}

// The kinds of quotation differ in how much grammar they apply. lu holds a parsed text with
// paragraphs and sentences, lo'u a flat run of words, zo exactly one word, and zoi and la'o raw
// text up to the repeated delimiter. Both delimiters stay in the tree as leaves.
TEST(GrammarTest, Quotations) {
  const TreeCase cases[] = {
      {"lu mi klama li'u cu jufra",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(lu "
       "text(text-1(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama))))))) li'u)))) cu "
       "bridi-tail(selbri(tanru-unit(jufra))))))"},
      {"zo klama valsi",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(zo klama)))) "
       "bridi-tail(selbri(tanru-unit(valsi))))))"},
      {"zoi gy. hello world .gy. glico",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(zoi gy hello world gy)))) "
       "bridi-tail(selbri(tanru-unit(glico))))))"},
      // Quoted text keeps its letters as written; the delimiter is a word of the language.
      {"ZOI GY. Hello World GY. glico",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(zoi gy Hello World gy)))) "
       "bridi-tail(selbri(tanru-unit(glico))))))"},
      {"la'o dy. New York dy.",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(la'o dy New York dy)))))))"},
      {"lo'u mi do le'u",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(lo'u mi do le'u)))))))"},
  };
  expectTrees(cases, false);
}

// A free modifier hangs on what it follows. At the opening it is a child of text, before the first
// paragraph, and a text made of a vocative alone has no paragraph at all. After klama it goes into
// the tanru-unit-2 together with klama, even though it stands at the end of the sentence.
TEST(GrammarTest, VocativesAndFreeModifiers) {
  // A vocative takes a bare name as it is (`doi djan.`) but wraps a described or quantified one in
  // a sumti (`coi la djan.`, `coi ro do`). A `to` parenthesis holds a whole nested text, the same
  // shape as a lu quotation.
  const TreeCase cases[] = {
      {"coi la djan.", "text(free(coi sumti(sumti-6(la djan))))"},
      {"doi djan. mi klama",
       "text(free(doi djan) paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
      {"coi ro do", "text(free(coi sumti(sumti-5(quantifier(ro) do))))"},
      {"mi klama doi djan. do'u",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(klama free(doi djan do'u))))))))"},
      {"mi klama to do klama toi",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(klama free(to "
       "text(text-1(paragraph(sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(klama))))))) toi))))))))"},
      {"mi klama sei do cusku",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(klama free(sei terms(term(sumti(do))) "
       "selbri(tanru-unit(cusku))))))))))"},
      {"mi klama xi re",
       "text(paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(tanru-unit-2(klama free(xi re))))))))"},
      {"ui mi klama",
       "text(indicators(ui) paragraph(sentence(terms(term(sumti(mi))) "
       "bridi-tail(selbri(tanru-unit(klama))))))"},
  };
  expectTrees(cases, false);
}

// A prenex adds a statement node that holds the prenex and the sentence side by side; a sentence
// without one stands directly in the paragraph. The terms before zo'u stay in the prenex and are
// not counted among the sentence's own terms.
TEST(GrammarTest, Prenexes) {
  const TreeCase cases[] = {
      {"ro da zo'u da klama",
       "text(paragraph(statement(prenex(terms(term(sumti(sumti-5(quantifier(ro) da)))) zo'u) "
       "sentence(terms(term(sumti(da))) bridi-tail(selbri(tanru-unit(klama)))))))"},
  };
  expectTrees(cases, false);
}

// A termset is a single term however many terms it groups. With a gek after nu'i it is a
// gek-termset with one terms list on each side of gi; without one it is a plain termset with one
// list.
TEST(GrammarTest, Termsets) {
  const TreeCase cases[] = {
      {"nu'i ge mi gi do nu'u klama",
       "text(paragraph(sentence(terms(term(gek-termset(nu'i gek(ge) terms(term(sumti(mi))) gik(gi) "
       "terms(term(sumti(do))) nu'u))) bridi-tail(selbri(tanru-unit(klama))))))"},
      {"nu'i mi do nu'u klama",
       "text(paragraph(sentence(terms(term(termset(nu'i terms(term(sumti(mi)) term(sumti(do))) "
       "nu'u))) bridi-tail(selbri(tanru-unit(klama))))))"},
  };
  expectTrees(cases, false);
}

// Pieces that can't be sentences are still complete statements: these rows must parse without any
// message. Each keeps the node of its own rule under fragment, so `bei do` is links and `be do` is
// linkargs. A lone .i is no fragment; it yields a text with no paragraph.
TEST(GrammarTest, Fragments) {
  const TreeCase cases[] = {
      {"e", "text(paragraph(fragment(ek(e))))"},
      {"pa re", "text(paragraph(fragment(quantifier(number(pa re)))))"},
      {"na", "text(paragraph(fragment(na)))"},
      {"poi klama",
       "text(paragraph(fragment(relative-clause(poi "
       "sentence(bridi-tail(selbri(tanru-unit(klama))))))))"},
      {"bei do", "text(paragraph(fragment(links(bei term(sumti(do))))))"},
      {"be do", "text(paragraph(fragment(linkargs(be term(sumti(do))))))"},
      {"le zarci",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(le "
       "sumti-tail(selbri(tanru-unit(zarci))))))))))"},
      {".i", "text(i)"},
  };
  expectTrees(cases, false);
}

// The restored words must appear exactly where the text could have written them, and filling them
// in is no error, so the rows still expect a successful parse.
TEST(GrammarTest, RestoredTerminators) {
  // Constructs close from the inside out: in `le klama be le zarci cu barda` the inner description
  // gets KU, then the linked arguments BE'O, then the outer description its own KU. A restored VAU
  // also changes the shape: tail-terms now has a child, so even a predicate without arguments gets
  // a bridi-tail-3.
  const TreeCase cases[] = {
      {"le gerku cu citka",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(le sumti-tail(selbri(tanru-unit(gerku))) "
       "KU)))) cu bridi-tail(bridi-tail-3(selbri(tanru-unit(citka)) tail-terms(VAU))))))"},
      {"le nanmu poi klama cu barda",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(le sumti-tail(sumti-tail-1(selbri("
       "tanru-unit(nanmu)) relative-clause(poi sentence(bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "klama)) tail-terms(VAU)))) KU'O))) KU)))) cu bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "barda)) tail-terms(VAU))))))"},
      {"le klama be le zarci cu barda",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(le sumti-tail(selbri(tanru-unit("
       "tanru-unit-1(klama linkargs(be term(sumti(sumti-6(le sumti-tail(selbri(tanru-unit(zarci)"
       ")) KU))) BE'O))))) KU)))) cu bridi-tail(bridi-tail-3(selbri(tanru-unit(barda)) "
       "tail-terms(VAU))))))"},
      {"re nanmu cu klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-5(quantifier(re BOI) selbri(tanru-unit("
       "nanmu)) KU)))) cu bridi-tail(bridi-tail-3(selbri(tanru-unit(klama)) tail-terms(VAU))))))"},
      {"coi do", "text(free(coi sumti(do) DO'U))"},
      {"nu'i mi",
       "text(paragraph(fragment(terms(term(termset(nu'i terms(term(sumti(mi))) NU'U))) "
       "VAU)))"},
      {"mi me la djan.",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "tanru-unit-2(me sumti(sumti-6(la djan)) ME'U))) tail-terms(VAU))))))"},
      {"li pe'o su'i pa re",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(li mex(mex-2(pe'o operator(su'i) "
       "quantifier(number(pa re) BOI) KU'E)) LO'O)))) VAU)))"},
      {"sei do cusku", "text(free(sei terms(term(sumti(do))) selbri(tanru-unit(cusku)) SE'U))"},
      // Terminators the text wrote stay as written, in lower case.
      {"mi klama le zarci ku vau",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "klama)) tail-terms(terms(term(sumti(sumti-6(le sumti-tail(selbri(tanru-unit(zarci))) ku)))"
       ") vau))))))"},
  };
  // The one table of expected trees that runs with restoring switched on.
  expectTrees(cases, true);
}

// Indicators, emphasis, bu and zei attach to a word before the grammar rules shape the sentence
// around it. The word and its attachments form a node named after the word class, such as KOhA(mi
// ui nai), which stands where the plain word would, so the surrounding tree is unchanged.
TEST(GrammarTest, AttachedWordsStayInTheTree) {
  const TreeCase cases[] = {
      {"mi .ui nai klama",
       "text(paragraph(sentence(terms(term(sumti(KOhA(mi ui nai)))) bridi-tail(selbri(tanru-unit("
       "klama))))))"},
      {"la ba'e djan. cu klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(la CMENE(ba'e djan))))) cu bridi-tail("
       "selbri(tanru-unit(klama))))))"},
      {"mi viska me'o .abu",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "viska)) tail-terms(terms(term(sumti(sumti-6(me'o mex(BY(a bu))))))))))))"},
      {"mi bridi zei valsi",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tanru-unit(BRIVLA(bridi "
       "zei valsi)))))))"},
  };
  expectTrees(cases, false);
}

struct ErrorCase {
  const char* text;
  // The complete message text, with a line end after each message as parse() adds it.
  const char* messages;
};

// The wording tells two outcomes apart. "left out" means the statement was repaired by dropping
// those words; a message without it means that the statement failed whole, or that the word itself
// was rejected when the text was split into words.
TEST(GrammarTest, ErrorMessagesWhole) {
  const ErrorCase cases[] = {
      {"le cu", "line 1, column 4, word \"cu\": expected a predicate or a sumti\n"},
      {"le", "line 1, column 3, end of text: expected a predicate or a sumti\n"},
      {"mi klama ku'o",
       "line 1, column 10, word \"ku'o\" left out: expected a predicate, a sumti, \"vau\" or a "
       "sentence separator\n"},
      {"mi cu le cu", "line 1, column 4, words \"cu le cu\" left out: expected a predicate\n"},
      {"mi ktraile",
       "line 1, column 4, word \"ktraile\": not a word of the language: no word may begin with the "
       "consonants \"kt\"\n"},
      // An unknown structure word is reported once, by what it is, not by what was expected.
      {"mi xo'ei klama", "line 1, column 4, word \"xo'ei\": not a known structure word\n"},
      {"mi\n  klama .i le\n", "line 2, column 14, end of text: expected a predicate or a sumti\n"},
  };
  for (const ErrorCase& c : cases) {
    // Only messages and verdict are compared here; the trees of failing statements are covered by
    // the recovery tables.
    Parsed p = parse(c.text, true);
    EXPECT_EQ(p.messages, c.messages) << "text: " << c.text;
    // A repaired text counts as failed as well: dropping a word makes a tree possible but doesn't
    // make the text correct.
    EXPECT_FALSE(p.ok) << "text: " << c.text;
  }
}

// A failing statement keeps its tree with the fewest words near its failure left out; they stand
// where they were, as an unparsed node inside the statement, one message for each stretch.
// Recovery cases: the tree without restored terminators, and the messages (none: it parses).
struct RecoveryCase {
  const char* text;
  const char* tree;
  // An empty string states that the row parses cleanly, and expectRecovery() then expects ok to be
  // true.
  const char* messages;
};

// Like expectTrees(), but for texts that may fail: it compares the messages too and takes the
// expected verdict from them.
template <size_t N>
void expectRecovery(const RecoveryCase (&cases)[N]) {
  for (const RecoveryCase& c : cases) {
    Parsed p = parse(c.text, false);
    EXPECT_EQ(p.tree, c.tree) << c.text;
    EXPECT_EQ(p.messages, c.messages) << c.text;
    // ok and the messages must agree in both directions: a reported error with ok still true fails
    // the row, and so does ok false with nothing reported.
    EXPECT_EQ(p.ok, std::string(c.messages).empty()) << c.text;
  }
}

TEST(GrammarTest, RecoveryLeavesOutTheFewestWords) {
  // In `mi cu cu klama` the first cu is legal and stays; the parse stops at the second, in column
  // 7, and that one is left out. In `le cu klama` dropping cu lets the description take klama, so
  // the repaired statement is a fragment and not a sentence.
  const RecoveryCase cases[] = {
      {"mi klama la nakfamti xenris",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "klama)) tail-terms(terms(term(sumti(sumti-6(la sumti-tail(selbri(tanru-unit(nakfamti))))"
       ")))))) unparsed(xenris))))",
       "line 1, column 22, word \"xenris\" left out: expected a predicate, a sumti, \"ku\", "
       "\"vau\" "
       "or a sentence separator\n"},
      // Inside the description, between the article and its predicate.
      {"le cu klama",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(le unparsed(cu) sumti-tail(selbri("
       "tanru-unit(klama))))))))))",
       "line 1, column 4, word \"cu\" left out: expected a predicate or a sumti\n"},
      // Two places in one sentence, each with its message.
      {"mi cu cu klama le ku'o zarci",
       "text(paragraph(sentence(terms(term(sumti(mi))) cu unparsed(cu) bridi-tail(bridi-tail-3("
       "selbri(tanru-unit(klama)) tail-terms(terms(term(sumti(sumti-6(le unparsed(ku'o) "
       "sumti-tail(selbri(tanru-unit(zarci)))))))))))))",
       "line 1, column 7, word \"cu\" left out: expected a predicate\n"
       "line 1, column 19, word \"ku'o\" left out: expected a predicate or a sumti\n"},
      // A word the splitter reported is left out without a second message.
      {"mi ĉu klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) unparsed(ĉu) bridi-tail(selbri("
       "tanru-unit(klama))))))",
       "line 1, column 4, word \"ĉu\": not a word of the language: it holds a character that is "
       "not a letter of the language\n"},
      // With a .i je join the whole statement keeps its parse.
      {"mi klama .i je lo gerku cu cu sipna",
       "text(paragraph(statement-1(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tanru-unit("
       "klama)))) i jek(je) sentence(terms(term(sumti(sumti-6(lo sumti-tail(selbri(tanru-unit("
       "gerku))))))) cu unparsed(cu) bridi-tail(selbri(tanru-unit(sipna)))))))",
       "line 1, column 28, word \"cu\" left out: expected a predicate\n"},
      {"lu mi .i do cu cu klama li'u",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(lu text(text-1(paragraph(fragment(terms("
       "term(sumti(mi)))) i sentence(terms(term(sumti(do))) cu unparsed(cu) bridi-tail(selbri("
       "tanru-unit(klama))))))) li'u)))))))",
       "line 1, column 16, word \"cu\" left out: expected a predicate\n"},
  };
  expectRecovery(cases);
}

// A word rejected for its shape that still looks like a predicate word stands where one goes,
// alone in its "unparsed" node: its article, its places and the sentence keep their grammar, and
// its one message is the splitter's.
TEST(GrammarTest, RejectedPredicateWordCostsItselfAlone) {
  // The last row shows the contrast. Dropping only ĉevalo would leave `lo cu klama`, which fails
  // just as `le cu` does, so cu goes as well and the stretch is two words. Because the stretch
  // holds more than the rejected word, it gets its own "left out" message beside the splitter's,
  // both at column 4.
  const RecoveryCase cases[] = {
      {"lo tedskepre cu klama",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(lo sumti-tail(selbri(tanru-unit(unparsed("
       "tedskepre)))))))) cu bridi-tail(selbri(tanru-unit(klama))))))",
       "line 1, column 4, word \"tedskepre\": not a word of the language: no word may hold the "
       "consonants \"ds\"\n"},
      // Two vowels without an apostrophe; the arguments on both sides keep their places.
      {"mi dunda lo sincrboa do",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "dunda)) tail-terms(terms(term(sumti(sumti-6(lo sumti-tail(selbri(tanru-unit(unparsed("
       "sincrboa))))))) term(sumti(do)))))))))",
       "line 1, column 13, word \"sincrboa\": not a word of the language: an apostrophe or a "
       "comma must stand between the vowels \"oa\"\n"},
      // As the sentence's predicate, and as a unit of a tanru.
      {"mi tedskepre do",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "unparsed(tedskepre))) tail-terms(terms(term(sumti(do)))))))))",
       "line 1, column 4, word \"tedskepre\": not a word of the language: no word may hold the "
       "consonants \"ds\"\n"},
      {"mi tedskepre klama",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(selbri-3(tanru-unit("
       "unparsed(tedskepre)) tanru-unit(klama)))))))",
       "line 1, column 4, word \"tedskepre\": not a word of the language: no word may hold the "
       "consonants \"ds\"\n"},
      // zo quotes it as it quotes any word.
      {"mi klama zo tedskepre",
       "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(bridi-tail-3(selbri(tanru-unit("
       "klama)) tail-terms(terms(term(sumti(sumti-6(zo tedskepre))))))))))",
       "line 1, column 13, word \"tedskepre\": not a word of the language: no word may hold the "
       "consonants \"ds\"\n"},
      {"zo ĉu cu valsi",
       "text(paragraph(sentence(terms(term(sumti(sumti-6(zo ĉu)))) cu bridi-tail(selbri(tanru-unit("
       "valsi))))))",
       "line 1, column 4, word \"ĉu\": not a word of the language: it holds a character that is "
       "not a letter of the language\n"},
      // Without a predicate word's outline (a letter outside the language) recovery leaves it
      // out, with what it must take along.
      {"lo ĉevalo cu klama",
       "text(paragraph(fragment(terms(term(sumti(sumti-6(lo unparsed(ĉevalo cu) sumti-tail(selbri("
       "tanru-unit(klama))))))))))",
       "line 1, column 4, words \"ĉevalo cu\" left out: expected a predicate or a sumti\n"
       "line 1, column 4, word \"ĉevalo\": not a word of the language: it holds a character that "
       "is not a letter of the language\n"},
  };
  expectRecovery(cases);
}

// Declared ahead of its definition because RecoveryLimits builds its texts with it.
std::string repeat(std::string_view piece, int times);

// The search's bounds on both sides: 3 words in a row (kLeftOutWords), 6 places
// (kLeftOutStretches), 4096 words parsed again (kRecoveryWords); past them the statement fails
// whole, as a stretch.
TEST(GrammarTest, RecoveryLimits) {
  // The pairs sit on both sides of a bound. One cu is legal, so `mi cu` with 3 more leaves out 3
  // words and with 4 more needs one too many. Each `le ku'o zarci` needs its own place: 6 fit, 7
  // don't. The quotation with 1000 mi has 1005 words, and three parses come to 3015, under 4096;
  // with 3000 mi two parses already come to 6010.
  struct Case {
    std::string text;
    // Whether the statement is repaired with words left out (true) or becomes one unparsed stretch
    // (false).
    bool recovered;
  } cases[] = {
      {"mi cu" + repeat(" cu", 3) + " klama", true},
      {"mi cu" + repeat(" cu", 4) + " klama", false},
      {"mi dunda" + repeat(" le ku'o zarci", 6), true},
      {"mi dunda" + repeat(" le ku'o zarci", 7), false},
      // The repair here takes three parses of the whole quotation.
      {"lu" + repeat(" mi", 1000) + " klama le cu li'u", true},
      {"lu" + repeat(" mi", 3000) + " klama le cu li'u", false},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.text, false);
    // Both outcomes are errors, so this holds for every row; the texts are cut to 60 characters
    // because some run to thousands of words.
    EXPECT_FALSE(p.ok) << c.text.substr(0, 60);
    // A statement that fails whole gets a message without the words "left out", so the phrase
    // tells which way the parser went.
    EXPECT_EQ(p.messages.find("left out") != std::string::npos, c.recovered)
        << c.text.substr(0, 60) << "\n"
        << p.messages;
    // The tree has to tell the same story: a statement given up whole is an unparsed node directly
    // under the paragraph, while a repaired one starts with its own construct and has the unparsed
    // words further in.
    EXPECT_EQ(p.tree.starts_with("text(paragraph(unparsed("), !c.recovered) << c.text.substr(0, 60);
  }
}

TEST(GrammarTest, RecoveryAfterABadSentence) {
  // Leaving cu out doesn't help here, since `le` alone is no sumti, so the middle statement fails
  // whole. Its cu is in column 16: mi at 1, klama at 4, .i at 10, le at 13.
  Parsed p = parse("mi klama .i le cu .i do citka", false);
  EXPECT_EQ(p.messages, "line 1, column 16, word \"cu\": expected a predicate or a sumti\n");
  // The failed stretch ends before the next .i. Both separators stay children of the paragraph,
  // and the sentences on either side keep the trees they would have by themselves.
  EXPECT_EQ(p.tree,
            "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tanru-unit(klama)))) "
            "i unparsed(le cu) i sentence(terms(term(sumti(do))) bridi-tail(selbri(tanru-unit("
            "citka))))))");
  EXPECT_FALSE(p.ok);
  // One message per failing stretch; the paragraph separator also starts over.
  Parsed q = parse("le cu .i le ku'o ni'o mi klama", false);
  // The second stretch reports its own word, ku'o in column 13, instead of being swallowed by the
  // first failure.
  EXPECT_EQ(q.messages,
            "line 1, column 4, word \"cu\": expected a predicate or a sumti\n"
            "line 1, column 13, word \"ku'o\": expected a predicate or a sumti\n");
  // .i separates statements inside one paragraph, while ni'o stands between paragraphs at text
  // level, so the last sentence opens a new paragraph.
  EXPECT_EQ(q.tree,
            "text(paragraph(unparsed(le cu) i unparsed(le ku'o)) ni'o paragraph(sentence(terms("
            "term(sumti(mi))) bridi-tail(selbri(tanru-unit(klama))))))");
}

// A sentence after a failed one is parsed on its own, with the connective that joins it (.i je,
// .i ba bo, .i bo) or after ni'o; a stretch that fails is the continuation from its connective.
TEST(GrammarTest, RecoveryParsesTheSentenceAfterAFailedOne) {
  // Where the connective lands shows what was joined. After a failed statement or a fragment, jek
  // or stag and bo are loose children of the paragraph. In the last row the sentence before the
  // join is good, so it keeps its statement-2 with the failing right side as an unparsed node
  // inside; the next `le cu`, with no join, is a stretch of its own.
  const RecoveryCase cases[] = {
      {"le cu .i je do citka",
       "text(paragraph(unparsed(le cu) i jek(je) sentence(terms(term(sumti(do))) bridi-tail("
       "selbri(tanru-unit(citka))))))",
       "line 1, column 4, word \"cu\": expected a predicate or a sumti\n"},
      {"le cu .i ba bo do citka .i mi klama",
       "text(paragraph(unparsed(le cu) i stag(ba) bo sentence(terms(term(sumti(do))) bridi-tail("
       "selbri(tanru-unit(citka)))) i sentence(terms(term(sumti(mi))) bridi-tail(selbri("
       "tanru-unit(klama))))))",
       "line 1, column 4, word \"cu\": expected a predicate or a sumti\n"},
      {"le cu ni'o do citka",
       "text(paragraph(unparsed(le cu)) ni'o paragraph(sentence(terms(term(sumti(do))) "
       "bridi-tail(selbri(tanru-unit(citka))))))",
       "line 1, column 4, word \"cu\": expected a predicate or a sumti\n"},
      // After a fragment too (the grammar joins sentences only).
      {"do .i je mi klama",
       "text(paragraph(fragment(terms(term(sumti(do)))) i jek(je) sentence(terms(term(sumti(mi)))"
       " bridi-tail(selbri(tanru-unit(klama))))))",
       ""},
      // The sentence before a failing join keeps its parse.
      {"mi klama .i ba bo le cu .i le cu",
       "text(paragraph(statement-2(sentence(terms(term(sumti(mi))) bridi-tail(selbri(tanru-unit("
       "klama)))) i stag(ba) bo unparsed(le cu)) i unparsed(le cu)))",
       "line 1, column 19, words \"le cu\" left out: expected a predicate or a sumti\n"
       "line 1, column 31, word \"cu\": expected a predicate or a sumti\n"},
  };
  expectRecovery(cases);
}

// gi'e ke without its ke'e groups the bridi tails after it to the end of the tail: A and (B or
// C), with a tense before the ke, and with bo inside the group.
TEST(GrammarTest, GroupedBridiTailRunsToTheEndWithoutKehe) {
  // The expected trees are put together from pieces. a, b and c are the trees of `bevri le ...`
  // with dakli, gerku and mlatu, so each row shows only how the three tails are grouped.
  const std::string a =
      "bridi-tail-3(selbri(tanru-unit(bevri)) tail-terms(terms(term(sumti("
      "sumti-6(le sumti-tail(selbri(tanru-unit(dakli)))))))))";
  const std::string b =
      "bridi-tail-3(selbri(tanru-unit(bevri)) tail-terms(terms(term(sumti("
      "sumti-6(le sumti-tail(selbri(tanru-unit(gerku)))))))))";
  const std::string c =
      "bridi-tail-3(selbri(tanru-unit(bevri)) tail-terms(terms(term(sumti("
      "sumti-6(le sumti-tail(selbri(tanru-unit(mlatu)))))))))";
  // The common opening. It leaves four nodes open (text, paragraph, sentence, bridi-tail), which
  // each row has to close. The first row opens two more, bridi-tail and bridi-tail-1, and
  // therefore ends in six parentheses.
  const std::string mi = "text(paragraph(sentence(terms(term(sumti(mi))) bridi-tail(";
  // Pairs of text and tree. The connective after ke belongs to the group: gi'a joins b and c
  // inside the inner bridi-tail, and a stays outside as the left side of gi'e. Compounds come
  // apart here too: `gi'eke` is gi'e ke, `bake` is ba ke and `cabo` is ca bo.
  const std::pair<std::string, std::string> cases[] = {
      {"mi bevri le dakli gi'eke bevri le gerku gi'a bevri le mlatu",
       mi + a + " gihek(gi'e) ke bridi-tail(bridi-tail-1(" + b + " gihek(gi'a) " + c + "))))))"},
      {"mi bevri le dakli gi'e bake bevri le gerku gi'a bevri le mlatu",
       mi + a + " gihek(gi'e) stag(ba) ke bridi-tail(bridi-tail-1(" + b + " gihek(gi'a) " + c +
           "))))))"},
      {"mi bevri le dakli gi'e bake bevri le gerku gi'a cabo bevri le mlatu",
       mi + a + " gihek(gi'e) stag(ba) ke bridi-tail(bridi-tail-2(" + b +
           " gihek(gi'a) stag(ca) bo " + c + "))))))"},
      // With its ke'e the group closes there.
      {"mi bevri le dakli gi'eke bevri le gerku ke'e",
       mi + a + " gihek(gi'e) ke bridi-tail(" + b + ") ke'e))))"},
  };
  for (const auto& [text, tree] : cases) EXPECT_EQ(parse(text, false).tree, tree) << text;
}

// A NUL or an escape in the text does not cut a message or reach the terminal raw.
TEST(GrammarTest, ControlBytesInMessagesAreEscaped) {
  // The length is given because a string built from the bare literal would end at the NUL. The 23
  // bytes are 8 for `mi klama`, 1 for the NUL, 9 for `le zarci` with its blank, 1 for the escape
  // and 4 for `[31m`. If the literal changes, the number must change with it.
  Parsed p = parse(std::string("mi klama\0le zarci \x1b[31m", 23), false);
  // The NUL doesn't separate words, so klama, the NUL and le form one word in column 4. Each
  // control byte appears as four visible characters, such as \x1b, while the column still counts
  // it as one: the escape is in column 19.
  EXPECT_EQ(p.messages,
            "line 1, column 4, word \"klama\\x00le\": not a word of the language: it holds a "
            "character that is not a letter of the language\n"
            "line 1, column 19, word \"\\x1b\": not a word of the language: it holds a character "
            "that is not a letter of the language\n");
}

// Joins the copies with nothing between them, so a piece must bring its own blank, in front or
// behind. Zero times gives an empty string.
std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Nesting as deep as text goes: 5000 levels of each recursive form parse, and the writers (the
// bracketed tree checked here, and the node table) walk the tree without recursion.
TEST(GrammarTest, DeepNestingParses) {
  // Well inside kMaxNestingLevels, also for forms that open two levels a turn: `lo nu` opens one
  // after lo and one after nu, so 5000 turns come to about 10000 of the 20000 levels.
  constexpr int kDeep = 5000;
  struct Case {
    // Names the row in a failure, since the text itself is far too long to print.
    const char* form;
    std::string text;
  } cases[] = {
      {"lu", repeat("lu ", kDeep) + "mi klama"},
      {"ke", "mi " + repeat("ke ", kDeep) + "klama"},
      {"lo nu", "mi djica " + repeat("lo nu do djica ", kDeep) + "lo nu mi klama"},
      {"pe'o ... ku'e", "li " + repeat("pe'o su'i ", kDeep) + "pa" + repeat(" re ku'e", kDeep)},
      {"relative clauses", "le gerku " + repeat("poi catra le mlatu ", kDeep) + "cu sipna"},
      {"bei", "mi klama be do " + repeat("bei do ", kDeep)},
      {".i bo", "mi klama " + repeat(".i bo mi klama ", kDeep)},
      {"to", "mi " + repeat("to do ", kDeep) + "klama"},
      {"vei", "li " + repeat("vei ", kDeep) + "pa"},
      {"se", "mi " + repeat("se ", kDeep) + "klama"},
  };
  for (const Case& c : cases) {
    // Most of these texts leave their constructs open to the end. With restoring on, the closing
    // words of all those levels have to be written as well, so the unwinding is tested at the same
    // depth as the descent.
    Parsed p = parse(c.text, true);
    EXPECT_TRUE(p.ok) << c.form << ": " << p.messages.substr(0, 200);
    // A second look at the tree itself: none of the text may have ended up in a stretch the
    // grammar stepped over.
    EXPECT_EQ(p.tree.find("unparsed"), std::string::npos) << c.form;
  }
}

// At the limit the text parses; one level more is one message that names the limit and the
// outermost construct still open, and the words become one unparsed stretch.
TEST(GrammarTest, NestingBeyondTheLimitIsReported) {
  // Each lu opens one level at the word after it, so this text opens exactly kMaxNestingLevels of
  // them. enter() refuses only when another would be added to a full list.
  EXPECT_TRUE(parse(repeat("lu ", kMaxNestingLevels) + "mi", true).ok);
  Parsed lu = parse(repeat("lu ", kMaxNestingLevels + 1) + "mi", true);
  EXPECT_FALSE(lu.ok);
  // The column follows from the text: 20001 times `lu ` is 60003 characters, so mi starts in
  // column 60004. That is where the level too many would begin, and so where the message points.
  EXPECT_EQ(lu.messages,
            "line 1, column 60004, word \"mi\": nesting deeper than 20000 levels (the quotation "
            "opened at column 1 is still open)\n");
  // rfind with start 0 can match only at the very beginning, so this is a prefix test. The four
  // nested nodes come from the limit of twenty children a node: the 20002 words don't fit in three
  // levels (20 * 20 * 20 = 8000) but do in four (160000).
  EXPECT_EQ(lu.tree.rfind("text(paragraph(unparsed(unparsed(unparsed(unparsed(lu lu", 0), 0u)
      << lu.tree.substr(0, 80);

  EXPECT_TRUE(parse("mi " + repeat("ke ", kMaxNestingLevels) + "klama", true).ok);
  // The deep statement is on the second line, behind a good one, so that the message must name its
  // own line and columns. `.i mi ` takes 6 characters, which puts the first ke in column 7 and
  // klama in column 6 + 60003 + 1 = 60010.
  Parsed ke = parse("mi klama\n.i mi " + repeat("ke ", kMaxNestingLevels + 1) + "klama", true);
  EXPECT_EQ(ke.messages,
            "line 2, column 60010, word \"klama\": nesting deeper than 20000 levels (the group "
            "opened at column 7 is still open)\n");
  // The sentence before it keeps its parse.
  EXPECT_EQ(ke.tree.rfind("text(paragraph(sentence(", 0), 0u) << ke.tree.substr(0, 80);
}

// The words of a bracketed tree, in order.
std::string leavesOf(const std::string& tree) {
  std::string words;
  size_t at = 0;
  // Cuts the string at parentheses and blanks. A piece followed by an opening parenthesis is a
  // rule name and is dropped, the others are words: `text(i paragraph(fragment(ek(e))))` gives `i
  // e`.
  while (at < tree.size()) {
    size_t end = tree.find_first_of("() ", at);
    // Without a delimiter left, the last piece runs to the end of the string.
    if (end == std::string::npos) end = tree.size();
    // end equals at where two delimiters meet, as in `))` or `) `, and there is no piece to take.
    // The size test comes first so that tree[end] is not read for a piece that ends the string.
    if (end > at && (end == tree.size() || tree[end] != '(')) {
      if (!words.empty()) words += ' ';
      words += tree.substr(at, end - at);
    }
    // Steps over the delimiter. After the last piece this goes past the size, which ends the loop.
    at = end + 1;
  }
  return words;
}

// A quotation left open runs to the end of the text, and the text, having no predicate, is read
// again as a fragment, from the memo: the terms remembered at its first word span the whole text.
// A node keeps up to ParseTree::kSpanLimit - 1 tokens in its header and the rest aside; on both
// sides of that edge the fragment holds every word once.
TEST(GrammarTest, ConstructsOfAnyLengthAreTakenFromTheMemoWhole) {
  // keepEnd() stores a span below the limit in the node and puts the limit itself and anything
  // longer in longSpans_. The first length therefore uses the header, the other two the side
  // table, and endOf() must give the right end from both.
  for (uint32_t span :
       {ParseTree::kSpanLimit - 1, ParseTree::kSpanLimit, ParseTree::kSpanLimit + 1}) {
    // lu and span - 1 times mi make exactly `span` tokens. The blank goes in front of each mi, so
    // the text has single blanks and none at the end, the form leavesOf() produces.
    std::string text = "lu" + repeat(" mi", span - 1);
    Parsed p = parse(text, false);
    // The missing li'u is an elided terminator and no error, so the open quotation must parse
    // without complaint.
    EXPECT_TRUE(p.ok) << span;
    EXPECT_EQ(p.tree.rfind("text(paragraph(fragment(terms(term(sumti(sumti-6(lu text(", 0), 0u)
        << span;
    // A wrong end taken from the memo would lose words at the end or read some twice, and
    // comparing the words with the text itself shows either one.
    EXPECT_EQ(leavesOf(p.tree), text) << span;
  }
}

TEST(GrammarTest, LongParagraphsAreSplitIntoNodesOfTwentyChildren) {
  // The first .i belongs to the text; ten sentences with the nine .i between them are nineteen
  // children of one paragraph, eleven are twenty-one, and the first twenty go into an inner
  // paragraph.
  std::string ten;
  // Each piece opens with its own .i, so the text starts with a separator, and the trailing blank
  // lets another sentence be added directly.
  for (int i = 0; i < 10; ++i) ten += ".i mi klama ";
  // Nineteen children fit in one node, so no paragraph may begin with another one.
  EXPECT_EQ(parse(ten, false).tree.find("paragraph(paragraph("), std::string::npos);
  Parsed eleven = parse(ten + ".i mi klama", false);
  // Tests the beginning of the tree: the first .i outside the paragraphs, then the outer paragraph
  // whose first child is the inner one with the first twenty children.
  EXPECT_EQ(eleven.tree.rfind("text(i paragraph(paragraph(sentence(", 0), 0u) << eleven.tree;
}

TEST(GrammarTest, LongListsAreSplitIntoNodesOfTwentyChildren) {
  // A tanru of 20 units is one selbri-3; a 21st puts the first twenty into an inner selbri-3.
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "klama ";
  Parsed p20 = parse(twenty, false);
  // Exactly twenty is still within the limit; splitting one unit too early would show up here.
  EXPECT_EQ(p20.tree.find("selbri-3(selbri-3("), std::string::npos) << p20.tree;
  Parsed p21 = parse(twenty + "klama", false);
  // The inner node must be the first child and start with the first unit, so the words keep their
  // order in the text.
  EXPECT_NE(p21.tree.find("selbri-3(selbri-3(tanru-unit(klama)"), std::string::npos) << p21.tree;
  EXPECT_NE(p21.tree.find(") tanru-unit(klama))"), std::string::npos) << p21.tree;
}

}  // namespace

}  // namespace vin::parser
