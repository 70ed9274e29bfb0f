// The part of a web request that vingloss's server reads itself: the fields of a query string
// or of a form body (application/x-www-form-urlencoded). The server's library passes bad
// percent-encodings through; here they, and values that are not UTF-8, are refused so that the
// page can say "400: bad encoding" instead of glossing mangled text.
#ifndef VIN_GLOSS_REQUEST_READER_H_
#define VIN_GLOSS_REQUEST_READER_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace vin::gloss {

// More fields than any form of the page has; a request with more is refused.
inline constexpr size_t kMaxFormFields = 16;

struct FormFields {
  std::map<std::string, std::string> fields;  // a repeated name keeps its first value
  std::string error;                          // empty when the whole text was good
};

FormFields readFormFields(std::string_view encoded);

// The first value of the field, decoded as far as it can be, for giving a refused text back to
// the user: a bad percent-encoding stays as it was sent, bytes that are not UTF-8 become U+FFFD
// and control characters other than tab and line ends are left out.
std::string salvageField(std::string_view encoded, std::string_view name);

// The query of a request target ("/?text=mi" gives "text=mi"), empty when there is none.
std::string_view queryOf(std::string_view target);

// True when the bytes are UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view bytes);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_REQUEST_READER_H_
