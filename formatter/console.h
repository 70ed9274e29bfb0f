// The console the formatter's dialogue talks through: prompts written without a line end, one
// answer read per question. An interface so the dialogue can be driven from a script of answers.
#ifndef VIN_FORMATTER_CONSOLE_H_
#define VIN_FORMATTER_CONSOLE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text_file.h"

namespace vin {

class Console {
 public:
  virtual ~Console() = default;
  // Shown at once, before any answer is read.
  virtual void write(std::string_view text) = 0;
  // Reads one line, keeping its first `capacity` characters; false when no answer is left.
  virtual bool readLine(std::string& line, size_t capacity) = 0;
};

// Standard input and output. A failure on either ends the program with a "Runtime error".
class StandardConsole : public Console {
 public:
  StandardConsole();
  void write(std::string_view text) override;
  bool readLine(std::string& line, size_t capacity) override;

 private:
  TextFile input_;
};

}  // namespace vin

#endif  // VIN_FORMATTER_CONSOLE_H_
