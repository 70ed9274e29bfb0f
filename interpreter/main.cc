// vincmd: the command interpreter of the system, which vindrer3 runs as "vincmd /Cvinbat.bat"
// to have the pipeline's batch file carried out.
#include <string>
#include <vector>

#include "interpreter/interpreter.h"

int main(int argc, char** argv) {
  std::vector<std::string> params;
  for (int i = 1; i < argc; ++i) params.emplace_back(argv[i]);
  return vin::runInterpreter(params);
}
