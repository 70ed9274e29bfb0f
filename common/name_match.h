// File-name patterns as the interpreter's "del" knows them: a name part and an extension part,
// split at the last "."; in each part "*" matches the rest of that part and "?" exactly one
// character. Letters are compared as they are, so the pattern of the work files never reaches
// a file whose name differs from it in case.
#ifndef VIN_COMMON_NAME_MATCH_H_
#define VIN_COMMON_NAME_MATCH_H_

#include <string_view>

namespace vin {

// True when `name` (one directory entry, no "/") matches `pattern`. A pattern without "."
// matches only names without an extension; "*.*" matches every name.
bool MatchesDosName(std::string_view pattern, std::string_view name);

}  // namespace vin

#endif  // VIN_COMMON_NAME_MATCH_H_
