// The few English word forms the place renderings need: the plain verb behind a third-person
// form ("goes" -> "go"), the doer of a verb ("go" -> "goer"), its past participle ("eat" ->
// "eaten"), and which words are function words that cannot name a place on their own.
#ifndef VIN_TOOLS_DATAGEN_INFLECTION_H_
#define VIN_TOOLS_DATAGEN_INFLECTION_H_

#include <string>
#include <string_view>

namespace vin::datagen {

// The plain verb of a third-person present form, or an empty text when the word is not one
// ("goes" -> "go", "tries" -> "try", "expresses" -> "express", "is" -> "", "glass" -> "").
std::string plainVerb(std::string_view word);

// "go" -> "goer", "make" -> "maker", "run" -> "runner", "carry" -> "carrier".
std::string doerNoun(std::string_view verb);

// "see" -> "seen", "make" -> "made", "use" -> "used", "stop" -> "stopped".
std::string pastParticiple(std::string_view verb);

// Prepositions, articles, conjunctions and forms of "to be".
bool isFunctionWord(std::string_view word);
bool isPreposition(std::string_view word);
bool isArticle(std::string_view word);

}  // namespace vin::datagen

#endif  // VIN_TOOLS_DATAGEN_INFLECTION_H_
