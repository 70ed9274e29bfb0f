// brakit: the line formatter of the pipeline. "brakit [infile [outfile]] [-n]" turns the
// bracketed parse into the formatted parse; without parameters it asks for what it needs.
#include <string>
#include <vector>

#include "formatter/console.h"
#include "formatter/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> parameters(argv + 1, argv + argc);
  vin::StandardConsole console;
  return vin::runBrakit(parameters, console);
}
