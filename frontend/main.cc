// vindrer3: the program the user starts. It takes the options and an input file name, or
// sentences typed at its prompt, and runs the whole pipeline for them.
#include <string>
#include <vector>

#include "frontend/prompt_loop.h"

int main(int argc, char** argv) {
  std::vector<std::string> params;
  for (int i = 1; i < argc; ++i) params.emplace_back(argv[i]);
  return vin::runFrontEnd(params);
}
