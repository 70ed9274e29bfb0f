/*
 * Turns URL-encoded form data into named fields, with one strict path and one lenient path.
 * readFormFields splits the text at & and =, then passes each name and value through decode, which
 * stops at the first malformed escape, invalid UTF-8 or control character. salvageField pulls a
 * single field out of the same kind of text without ever failing, repairing or dropping what
 * decode would refuse. Both rest on hexValue and isUtf8, and queryOf cuts the encoded part out of
 * a request target.
 */
#include "gloss/request_reader.h"

namespace vin::gloss {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool decode(std::string_view in, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // A missing digit counts as -1, so an escape cut short by the end of the text fails like one
      // with a wrong digit.
      int high = i + 1 < in.size() ? hexValue(in[i + 1]) : -1;
      int low = i + 2 < in.size() ? hexValue(in[i + 2]) : -1;
      if (high < 0 || low < 0) {
        error = "a % not followed by two hexadecimal digits";
        return false;
      }
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  // Checked only once all is decoded, since an escape yields one byte and a character may need
  // several: %C3%A9 is one character.
  if (!isUtf8(out)) {
    error = "text that is not UTF-8";
    return false;
  }
  for (char c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    // Tabs and line ends belong to typed text; other control characters never do.
    if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f) {
      error = "a control character";
      return false;
    }
  }
  return true;
}

}  // namespace

bool isUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    unsigned int code;
    // C0 and C1 could only begin overlong two-byte forms, so they are refused here with stray
    // continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. ED A0 80, for example,
    // adds up to 0xD800 and fails.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// The first pair whose still encoded name equals the given name wins; without one the result is
// empty. A broken escape such as %4 stays as typed.
std::string salvageField(std::string_view encoded, std::string_view name) {
  size_t start = 0;
  std::string_view value;
  bool found = false;
  while (!found && start <= encoded.size()) {
    size_t end = encoded.find('&', start);
    if (end == std::string_view::npos) end = encoded.size();
    std::string_view pair = encoded.substr(start, end - start);
    start = end + 1;
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos || pair.substr(0, eq) != name) continue;
    value = pair.substr(eq + 1);
    found = true;
  }
  std::string bytes;
  for (size_t i = 0; i < value.size(); ++i) {
    int high = value[i] == '%' && i + 2 < value.size() ? hexValue(value[i + 1]) : -1;
    int low = high >= 0 ? hexValue(value[i + 2]) : -1;
    if (value[i] == '+') {
      bytes += ' ';
    } else if (low >= 0) {
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      bytes += value[i];
    }
  }
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char u = static_cast<unsigned char>(bytes[i]);
    if (u >= 0x80) {
      // The longest run from here that is UTF-8 by itself, one character of it.
      size_t length = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : 2;
      if (i + length <= bytes.size() && isUtf8(std::string_view(bytes).substr(i, length))) {
        out.append(bytes, i, length);
        i += length;
      } else {
        out += "\xEF\xBF\xBD";
        // Moves one byte only, so that a good character right after a broken one is kept: E2 82 61
        // gives two replacement characters, then the letter a.
        ++i;
      }
      continue;
    }
    if ((u >= 0x20 && u != 0x7f) || u == '\t' || u == '\n' || u == '\r') out += bytes[i];
    ++i;
  }
  return out;
}

std::string_view queryOf(std::string_view target) {
  // The fragment goes first, so that a ? after the # does not start a query.
  size_t hash = target.find('#');
  if (hash != std::string_view::npos) target = target.substr(0, hash);
  size_t question = target.find('?');
  return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

FormFields readFormFields(std::string_view encoded) {
  FormFields form;
  size_t start = 0;
  while (start <= encoded.size()) {
    size_t end = encoded.find('&', start);
    if (end == std::string_view::npos) end = encoded.size();
    std::string_view pair = encoded.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    if (form.fields.size() >= kMaxFormFields) {
      form.error = "more than " + std::to_string(kMaxFormFields) + " fields (the limit)";
      return form;
    }
    size_t eq = pair.find('=');
    std::string name, value;
    // Splitting comes before decoding, so %26 and %3D in a value do not act as separators. A pair
    // without = gets an empty value. On failure the fields already read stay in the form beside
    // the error.
    if (!decode(pair.substr(0, eq), name, form.error) ||
        (eq != std::string_view::npos && !decode(pair.substr(eq + 1), value, form.error))) {
      return form;
    }
    form.fields.emplace(std::move(name), std::move(value));
  }
  return form;
}

}  // namespace vin::gloss
