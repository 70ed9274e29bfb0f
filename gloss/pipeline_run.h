// One run of the pipeline (parser, treeform, brakit, lexon3) on a text, in a private work
// directory made with mkdtemp and removed afterwards, so that runs never share files. The
// programs are started directly (argument arrays, no shell; common/child_process) with the work
// directory as their current directory, and are killed when the run is interrupted (a stop asked
// for with RequestStop) or takes too long, and when vingloss itself dies.
#ifndef VIN_GLOSS_PIPELINE_RUN_H_
#define VIN_GLOSS_PIPELINE_RUN_H_

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/child_process.h"
#include "gloss/gloss_options.h"
#include "gloss/install_layout.h"
#include "gloss/sentence_notes.h"

namespace vin::gloss {

struct PipelineRequest {
  std::string text;
  GlossOptions options;
  // The node table, the bracketed parse and lexon3's word records, for the analysis of the JSON
  // and HTML; without it the formatted parse and the translation stay in the work directory for
  // the text output, and only the sentences that did not parse are read from the node table.
  bool wantAnalysis = false;
  // For the text output: lexon3's word records too, left in the work directory (recordsPath)
  // for the words that no dictionary holds.
  bool recordsForText = false;
  std::chrono::milliseconds timeLimit{0};  // 0 for no limit
};

class WorkDir;

struct PipelineOutput {
  int parserStatus = 0;  // 0 all parsed, 1 some text did not
  std::string messages;  // the parser's standard error
  // With the analysis:
  std::string nodeTable;  // vintemp.g$1
  std::string bracketed;  // vintemp.g$2
  std::string records;    // lexon3's word records
  // Without it: the sentences as the node table gives them (nothing when its words are out of
  // their order), and the two files of the text output, kept in the work directory as long as
  // the output holds on to it.
  std::optional<TextSentences> sentences;
  std::shared_ptr<WorkDir> work;
  std::string formattedPath;    // vintemp.g$3
  std::string translationPath;  // lexon3 with the user's settings
  std::string recordsPath;      // lexon3's word records, with recordsForText
  std::string error;            // why the run failed; empty when it ran through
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
