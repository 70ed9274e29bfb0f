// Where vingloss finds the pipeline's programs (beside its own executable, else installed in
// ../lib/vindrer) and the data files
// (VINDRER_DATA, the installed share directory, or the build's run directory), so that it runs
// from any directory.
#ifndef VIN_GLOSS_INSTALL_LAYOUT_H_
#define VIN_GLOSS_INSTALL_LAYOUT_H_

#include <string>
#include <vector>

namespace vin::gloss {

// The files the pipeline reads from its current directory.
extern const std::vector<std::string> kDataFileNames;
// The programs of the pipeline, in the order they run.
extern const std::vector<std::string> kProgramNames;

struct InstallLayout {
  std::string binDir;
  std::string dataDir;
  std::string error;  // one line naming what is missing, empty when everything is there
};

// `dataEnv` is the value of VINDRER_DATA (null when unset), `ownDir` the directory of the
// running program.
InstallLayout findLayout(const char* dataEnv, const std::string& ownDir);

// The directory of the running program, through /proc/self/exe; empty when it cannot be told.
std::string ownDirectory();

}  // namespace vin::gloss

#endif  // VIN_GLOSS_INSTALL_LAYOUT_H_
