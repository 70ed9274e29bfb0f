// One run of the pipeline (parser, treeform, brakit, lexon3) on a text, in a private work
// directory made with mkdtemp and removed afterwards, so that runs never share files. The
// programs are started directly (argument arrays, no shell; common/child_process) with the work
// directory as their current directory, and are killed when the run is interrupted (a stop asked
// for with RequestStop) or takes too long, and when vingloss itself dies.
#ifndef VIN_GLOSS_PIPELINE_RUN_H_
#define VIN_GLOSS_PIPELINE_RUN_H_

#include <chrono>
#include <string>
#include <vector>

#include "common/child_process.h"
#include "gloss/gloss_options.h"
#include "gloss/install_layout.h"

namespace vin::gloss {

struct PipelineRequest {
  std::string text;
  GlossOptions options;
  // lexon3's word records beside its translation: the words of the pictures, and the words
  // that no dictionary holds.
  bool wantRecords = false;
  std::chrono::milliseconds timeLimit{0};  // 0 for no limit
};

struct PipelineOutput {
  int parserStatus = 0;     // 0 all parsed, 1 some text did not
  std::string messages;     // the parser's standard error
  std::string nodeTable;    // vintemp.g$1
  std::string bracketed;    // vintemp.g$2
  std::string formatted;    // vintemp.g$3
  std::string translation;  // lexon3 with the user's settings
  std::string records;      // lexon3's word records, when asked for
  std::string error;        // why the run failed; empty when it ran through
  bool timedOut = false;
};

PipelineOutput runPipeline(const InstallLayout& layout, const PipelineRequest& request);

// A directory made by mkdtemp under $TMPDIR (or /tmp), removed with its files, and locked for
// as long as it lives (gloss/work_dir_sweep).
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Descriptor lock_;
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_PIPELINE_RUN_H_
