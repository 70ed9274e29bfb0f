// What the front end's tests share beside the common scratch directory: writing programs, a way to
// run a program with given input, environment and directory and catch its screen, and a small
// pipeline of stand-in programs that record what they were given.
#ifndef VIN_COMMON_TEST_SUPPORT_H_
#define VIN_COMMON_TEST_SUPPORT_H_

#include <string>
#include <vector>

#include "common/scratch_dir.h"

namespace vin::testing {

// Writes the file, and with `executable` makes it a program the tests can start.
void WriteFile(const std::string& path, const std::string& content, bool executable = false);
bool Exists(const std::string& path);
// The names in a directory, sorted.
std::vector<std::string> ListDirectory(const std::string& path);

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string output;
  std::string errors;  // standard error
};

struct RunRequest {
  std::vector<std::string> argv;    // argv[0] is the program's path
  std::string directory;            // current directory of the program
  std::string input;                // its standard input, whole
  std::vector<std::string> setEnv;  // NAME=VALUE
  std::vector<std::string> unsetEnv;
  // A limit on the size of every file the program writes, 0 for none: a full disk, with
  // SIGXFSZ ignored so that a write past it fails instead of ending the program.
  long fileSizeLimit = 0;
};

RunResult Run(const RunRequest& request);

// A scratch pipeline: DIR/bin holds copies of vincmd and vindrer3 beside stand-ins named
// parser, treeform, brakit and lexon3; DIR/run is where it runs, with a copy of the help file
// and empty stand-ins for the other data files.
// Each stand-in appends one line to DIR/log: its name, every parameter in brackets and, for
// parser, its standard input. parser copies its input to its output, treeform and brakit copy
// their input file to their output file, lexon3 writes "translated: " and its input file.
class StandInPipeline {
 public:
  StandInPipeline();
  std::string bin() const { return dir_.file("bin"); }
  std::string run() const { return dir_.file("run"); }
  std::string log() const { return ReadFileText(dir_.file("log")); }
  std::string vindrer3() const { return bin() + "/vindrer3"; }
  std::string vincmd() const { return bin() + "/vincmd"; }
  // The names in DIR/run, sorted, without the data files.
  std::vector<std::string> runFiles() const;
  // Runs vindrer3 in DIR/run with COMSPEC unset (so that it finds vincmd beside itself).
  RunResult runFrontEnd(const std::vector<std::string>& params, const std::string& input,
                        std::vector<std::string> setEnv = {}) const;
  // Runs vincmd /C NAME in DIR/run.
  RunResult runBatch(const std::string& batchName) const;

 private:
  ScratchDir dir_;
};

}  // namespace vin::testing

#endif  // VIN_COMMON_TEST_SUPPORT_H_
