// End to end through the real programs: the place every argument of every predicate gets, as
// the annotated parse shows it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "tests/pipeline.h"

namespace vin::testing {
namespace {

using AnnotationSet = std::set<std::pair<std::string, std::string>>;

std::string Show(const AnnotationSet& set) {
  std::string s;
  for (const auto& [tag, words] : set) s += "  *" + tag + "* " + words + "\n";
  return s;
}

TEST(Places, EveryArgumentGetsItsPlace) {
  const struct {
    const char* sentence;
    AnnotationSet expected;
  } cases[] = {
      {"mi klama le zarci", {{"klama-1", "mi"}, {"klama-2", "le zarci"}}},
      {"mi klama le zarci le zdani",
       {{"klama-1", "mi"}, {"klama-2", "le zarci"}, {"klama-3", "le zdani"}}},
      {"le zarci cu se klama mi", {{"klama-2", "le zarci"}, {"klama-1", "mi"}}},
      {"fe le zarci mi klama", {{"klama-2", "le zarci"}, {"klama-3", "mi"}}},
      {"mi klama fi le zdani", {{"klama-1", "mi"}, {"klama-3", "le zdani"}}},
      {"mi klama le zarci fu le karce",
       {{"klama-1", "mi"}, {"klama-2", "le zarci"}, {"klama-5", "le karce"}}},
      {"do te klama le zdani", {{"klama-3", "do"}, {"klama-2", "le zdani"}}},
      {"mi sutra klama le zarci", {{"klama-1", "mi"}, {"klama-2", "le zarci"}}},
      {"mi klama do .e la djan.", {{"klama-1", "mi"}, {"klama-2", "do e la djan"}}},
      {"mi citka le plise gi'e pinxe le djacu",
       {{"citka-1/pinxe-1", "mi"}, {"citka-2", "le plise"}, {"pinxe-2", "le djacu"}}},
      {"le nanmu poi klama le zarci cu citka",
       {{"citka-1", "le nanmu poi klama le zarci"}, {"klama-2", "le zarci"}}},
      {"mi djica lo nu do klama",
       {{"djica-1", "mi"}, {"djica-2", "lo nu do klama"}, {"klama-1", "do"}}},
      {"le klama be le zarci cu barda",
       {{"barda-1", "le klama be le zarci"}, {"klama-2", "le zarci"}}},
      // jai with a tag brings the tag's argument to the front: it fills the place the tag
      // names (gau: gasnu's agent, ri'a: rinka's cause, ca: the time), and fai the predicate's
      // own first place.
      {"la tom jai gau cikna", {{"gasnu-1", "la tom"}}},
      {"jai gau cikna fai la tom", {{"cikna-1", "la tom"}}},
      {"mi jai ri'a klama le zarci", {{"rinka-1", "mi"}, {"klama-2", "le zarci"}}},
      {"le nu do klama cu jai ca se djica mi",
       {{"ca-1", "le nu do klama"}, {"klama-1", "do"}, {"djica-1", "mi"}}},
      {"ko'a jai se gau cikna", {{"gasnu-2", "ko'a"}}},
      {"la tom jai cikna", {{"cikna-0", "la tom"}}},
      {"mi pu klama le zarci ba le nu do citka",
       {{"klama-1", "mi"}, {"klama-2", "le zarci"}, {"citka-1", "do"}}},
      // In "A co B" the head A takes the arguments before the selbri and the part after co
      // those after it; co groups to the right, so after "A co B co C" they go to C.
      {"mi troci co klama le zarci", {{"troci-1", "mi"}, {"klama-2", "le zarci"}}},
      {"mi troci co klama le zarci le zdani",
       {{"troci-1", "mi"}, {"klama-2", "le zarci"}, {"klama-3", "le zdani"}}},
      {"mi troci co klama co sutra le zarci", {{"troci-1", "mi"}, {"sutra-2", "le zarci"}}},
      {"le zarci cu se troci co klama mi", {{"troci-2", "le zarci"}, {"klama-2", "mi"}}},
      {"mi troci co klama le zarci gi'e citka le plise",
       {{"troci-1/citka-1", "mi"}, {"klama-2", "le zarci"}, {"citka-2", "le plise"}}},
      // Three connected tails and two connected tanru parts: every part gets the shared ones.
      {"mi klama le zarci gi'e citka le plise gi'e pinxe le djacu",
       {{"klama-1/citka-1/pinxe-1", "mi"},
        {"klama-2", "le zarci"},
        {"citka-2", "le plise"},
        {"pinxe-2", "le djacu"}}},
      {"mi nelci je prami do", {{"nelci-1/prami-1", "mi"}, {"nelci-2/prami-2", "do"}}},
      {"mi klama nu'i le zarci le zdani nu'u",
       {{"klama-1", "mi"}, {"klama-2", "le zarci"}, {"klama-3", "le zdani"}}},
      {"mi klama le zarci ce'e le zdani",
       {{"klama-1", "mi"}, {"klama-2", "le zarci"}, {"klama-3", "le zdani"}}},
      // Every part of a connected termset fills the same places: each part counts from where
      // the group began, and the terms after the group go on from the end of its last part.
      {"mi klama nu'i le zarci le zdani nu'u pe'e je nu'i le barja le briju nu'u le dinju",
       {{"klama-1", "mi"},
        {"klama-2", "le zarci"},
        {"klama-3", "le zdani"},
        {"klama-2", "le barja"},
        {"klama-3", "le briju"},
        {"klama-4", "le dinju"}}},
      {"mi klama nu'i ge le zarci le zdani nu'u gi le barja le briju nu'u le dinju",
       {{"klama-1", "mi"},
        {"klama-2", "le zarci"},
        {"klama-3", "le zdani"},
        {"klama-2", "le barja"},
        {"klama-3", "le briju"},
        {"klama-4", "le dinju"}}},
      {"mi klama le zarci ce'e le zdani pe'e je le barja ce'e le briju le dinju",
       {{"klama-1", "mi"},
        {"klama-2", "le zarci"},
        {"klama-3", "le zdani"},
        {"klama-2", "le barja"},
        {"klama-3", "le briju"},
        {"klama-4", "le dinju"}}},
      {"mi klama le zarci le zdani pe'e je le barja le briju",
       {{"klama-1", "mi"},
        {"klama-2", "le zarci"},
        {"klama-3", "le zdani"},
        {"klama-3", "le barja"},
        {"klama-4", "le briju"}}},
      {"nu'i ge le zarci le zdani nu'u gi le barja le briju nu'u cu se klama",
       {{"klama-2", "le zarci"},
        {"klama-1", "le zdani"},
        {"klama-2", "le barja"},
        {"klama-1", "le briju"}}},
      // Tagged terms in a part take no place; a place tag in a later part counts from it.
      {"mi zvati nu'i ge ca pa da ti nu'u gi ca pa de ta nu'u",
       {{"zvati-1", "mi"}, {"zvati-2", "ti"}, {"zvati-2", "ta"}}},
      {"mi zvati nu'i ge ca pa da nu'u gi ta nu'u", {{"zvati-1", "mi"}, {"zvati-2", "ta"}}},
      {"mi klama nu'i ge le zarci nu'u gi fi le zdani nu'u le dinju",
       {{"klama-1", "mi"}, {"klama-2", "le zarci"}, {"klama-3", "le zdani"}, {"klama-4", "le dinju"}}},
      // nu'a makes a predicate of an operator.
      {"li ci nu'a su'i li re li pa",
       {{"nu'a-1", "li ci"}, {"nu'a-2", "li re"}, {"nu'a-3", "li pa"}}},
      // A converter in front of an abstraction converts the abstraction's places, never those
      // of the predicate inside it.
      {"mi cusku lo se du'u do klama lo zarci",
       {{"cusku-1", "mi"},
        {"cusku-2", "lo se du'u do klama lo zarci"},
        {"klama-1", "do"},
        {"klama-2", "lo zarci"}}},
      {"ti te du'u mi nelci do", {{"nelci-1", "mi"}, {"nelci-2", "do"}}},
      {"lo jai ca nu lo zdani cu carna cu cinri",
       {{"cinri-1", "lo jai ca nu lo zdani cu carna"}, {"carna-1", "lo zdani"}}},
      {"lo xe ka mi prami do cu melbi",
       {{"melbi-1", "lo xe ka mi prami do"}, {"prami-1", "mi"}, {"prami-2", "do"}}},
      {"mi klama le zarci .i do citka le plise",
       {{"klama-1", "mi"}, {"klama-2", "le zarci"}, {"citka-1", "do"}, {"citka-2", "le plise"}}},
  };
  for (const auto& c : cases) {
    PipelineResult result = RunPipeline(c.sentence);
    AnnotationSet found = Annotations(result.bracketed);
    EXPECT_EQ(found, c.expected) << "sentence: " << c.sentence << "\nfound:\n"
                                 << Show(found) << "expected:\n"
                                 << Show(c.expected) << "bracketed parse:\n"
                                 << result.bracketed << "screen:\n"
                                 << result.screen;
  }
}

TEST(Places, WordsOutsideArgumentsGetNoAnnotation) {
  // The sentence after the vocative is annotated, so an analysis that annotates nothing fails.
  PipelineResult result = RunPipeline("coi djan. .i mi klama");
  EXPECT_EQ(Annotations(result.bracketed), AnnotationSet({{"klama-1", "mi"}})) << result.bracketed;
}

}  // namespace
}  // namespace vin::testing
