// The console the formatter's dialogue talks through: prompts written without a line end, one
// answer read per question. An interface so the dialogue can be driven from a script of answers.
// A failure is returned with its code left in the I/O result; the program decides what follows.
#ifndef VIN_FORMATTER_CONSOLE_H_
#define VIN_FORMATTER_CONSOLE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text_file.h"

namespace vin {

enum class ConsoleAnswer { kGiven, kNoneLeft, kFailed };

class Console {
 public:
  virtual ~Console() = default;
  // Shown at once, before any answer is read. False when it could not be shown.
  virtual bool write(std::string_view text) = 0;
  // Reads one line, keeping its first `capacity` characters.
  virtual ConsoleAnswer readLine(std::string& line, size_t capacity) = 0;
  // Where the answers come from, for an input named "-": the parse read from there goes on
  // where the last answer ended, with nothing the answers read ahead lost.
  virtual TextFile& standardInput() = 0;
};

// Standard input and output.
class StandardConsole : public Console {
 public:
  StandardConsole();
  bool write(std::string_view text) override;
  ConsoleAnswer readLine(std::string& line, size_t capacity) override;
  TextFile& standardInput() override { return input_; }

 private:
  TextFile input_;
};

}  // namespace vin

#endif  // VIN_FORMATTER_CONSOLE_H_
