// The search order puts the user's own choice first: a VINDRER_DATA that is set is the only
// place looked at, so a mistyped directory is reported instead of passed over.
#include "gloss/install_layout.h"

#include <unistd.h>

#include <filesystem>

#include "common/program_start.h"

namespace vin::gloss {

const std::vector<std::string> kDataFileNames = {
    "gramrule.txt", "MAHOGRI.DAT",  "MAHOGRI.NDX",  "PREP.TXT",     "SEBRIVLA.TXT",
    "VINCMAVO.DAT", "VINCMAVO.NDX", "VINGISMU.DAT", "VINGISMU.NDX", "VINRAFSI.NDX"};

const std::vector<std::string> kProgramNames = {"parser", "treeform", "brakit", "lexon3"};

namespace {

namespace fs = std::filesystem;

bool isFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string missingDataFile(const std::string& dir) {
  for (const std::string& name : kDataFileNames) {
    if (!isFile(dir + "/" + name)) return name;
  }
  return {};
}

}  // namespace

InstallLayout findLayout(const char* dataEnv, const std::string& ownDir) {
  InstallLayout layout;
  layout.binDir = PipelineDirectory(ownDir, kProgramNames[0]);
  for (const std::string& name : kProgramNames) {
    if (::access((layout.binDir + "/" + name).c_str(), X_OK) != 0) {
      layout.error = "program " + name + " not found beside vingloss in " + ownDir + " nor in " +
                     ownDir + "/" + std::string(kPipelineProgramDir) +
                     ": install the whole pipeline together";
      return layout;
    }
  }
  if (dataEnv != nullptr && *dataEnv != '\0') {
    // The stages run in a work directory elsewhere, through links to these files: a relative
    // name must be taken from where vingloss was started.
    std::error_code ec;
    fs::path absolute = fs::absolute(dataEnv, ec);
    layout.dataDir = ec ? std::string(dataEnv) : absolute.lexically_normal().string();
    std::string missing = missingDataFile(layout.dataDir);
    if (!missing.empty()) {
      layout.error = "data file " + missing + " not found in " + layout.dataDir +
                     " (from VINDRER_DATA): set it to the directory that holds the data files";
    }
    return layout;
  }
  const std::string candidates[] = {ownDir + "/../share/vindrer", ownDir + "/../run"};
  for (const std::string& dir : candidates) {
    if (isFile(dir + "/gramrule.txt")) {
      layout.dataDir = fs::weakly_canonical(dir).string();
      std::string missing = missingDataFile(layout.dataDir);
      if (!missing.empty()) {
        layout.error =
            "data file " + missing + " not found in " + layout.dataDir +
            ": reinstall, or set VINDRER_DATA to the directory that holds the data files";
      }
      return layout;
    }
  }
  layout.error = "data files not found in " + candidates[0] + " or " + candidates[1] +
                 ": set VINDRER_DATA to the directory that holds them";
  return layout;
}

std::string ownDirectory() {
  std::string path(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(static_cast<size_t>(n));
  return fs::path(path).parent_path().string();
}

}  // namespace vin::gloss
