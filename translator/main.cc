// lexon3: the word translator of the pipeline. Reads the formatted parse and writes the
// translation file.
#include <string_view>
#include <vector>

#include "lexdata/mapped_file.h"
#include "translator/translator_run.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> parameters(argv + 1, argv + argc);
  vin::EndRunOnMappedFileFault();
  return vin::runTranslator(parameters);
}
