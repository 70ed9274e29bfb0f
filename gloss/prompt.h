// vingloss at a terminal: with no file and a terminal as standard input, a prompt, and every
// line glossed as soon as it is typed, until an empty line or the end of input; the way
// vindrer3's prompt answers. Piped input is read whole and glossed in one run instead.
#ifndef VIN_GLOSS_PROMPT_H_
#define VIN_GLOSS_PROMPT_H_

#include <cstddef>

#include "gloss/gloss_options.h"
#include "gloss/install_layout.h"

namespace vin::gloss {

inline constexpr const char kGlossPrompt[] = "(<ENTER> to quit)-->";
// A terminal hands over a line of at most 4096 bytes in its usual mode; a longer line (a paste
// in raw mode) is refused with a message, never cut.
inline constexpr size_t kPromptLineCapacity = 65536;

// Only the plain text of the gloss answers a line at a time: JSON and a page are one document
// for the whole text, and an output file is not the screen.
bool wantsPrompt(const GlossOptions& options, bool inputIsTerminal);

// Returns the exit status: 0 when every line parsed, 1 when one did not, 2 for trouble. The
// prompt goes to standard error, so that a redirected output holds the glosses alone.
int runPrompt(const InstallLayout& layout, const GlossOptions& options);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_PROMPT_H_
