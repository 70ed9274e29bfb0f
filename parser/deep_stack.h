// Running a piece of work on a thread of its own with a stack of a given size: the recursive
// descent needs far more stack for deeply nested text than a process is given, and a thread's
// stack is only reserved, not used, until the work reaches into it.
#ifndef VIN_PARSER_DEEP_STACK_H_
#define VIN_PARSER_DEEP_STACK_H_

#include <cstddef>
#include <functional>

namespace vin::parser {

// Runs `work` on a thread with a stack of `bytes` and waits for it. False, with `work` not run,
// when no such thread can be made (an address-space limit, say).
bool runWithStack(size_t bytes, const std::function<void()>& work);

}  // namespace vin::parser

#endif  // VIN_PARSER_DEEP_STACK_H_
