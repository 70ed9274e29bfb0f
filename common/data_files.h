// The system's own data files, which the pipeline's programs read from the current directory:
// the dictionaries, the combining forms, the two sorted tables, the rule file and the help.
#ifndef VIN_COMMON_DATA_FILES_H_
#define VIN_COMMON_DATA_FILES_H_

#include <array>
#include <string>
#include <string_view>

namespace vin {

inline constexpr std::array<std::string_view, 10> kPipelineDataFiles = {
    "VINCMAVO.NDX", "VINCMAVO.DAT", "VINGISMU.NDX", "VINGISMU.DAT", "MAHOGRI.NDX",
    "MAHOGRI.DAT",  "VINRAFSI.NDX", "PREP.TXT",     "SEBRIVLA.TXT", "gramrule.txt"};

// The help text the front end shows for "?"; not needed by the pipeline itself.
inline constexpr const char* kHelpFileName = "vinhelp.txt";

// The first data file the pipeline needs that the current directory lacks, empty when none is
// missing. The help file is not among them: only "?" needs it.
std::string MissingDataFile();

// True when `name`, by whatever path, is one of the data files of the current directory or the
// help file; names are compared without regard to case, as the system's DOS names were.
bool IsDataFile(const std::string& name);

}  // namespace vin

#endif  // VIN_COMMON_DATA_FILES_H_
