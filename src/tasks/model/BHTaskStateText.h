#pragma once
// Reading and writing the compact JSON state texts of tasks and generators. Reads are strict about types: a
// number is no truth value and a truth value no number, and a text of digits is no number, so a mistyped member
// reads as absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

namespace task_state {

// State texts also arrive from the cloud save; one longer than this reads as "{}".
inline constexpr size_t kMaxStateBytes = 4096;

// The object of a state text. A text that does not parse prints the error to the debug output and gives none;
// a JSON value that is not an object gives none silently.
std::optional<plat::Json> readObject(std::string_view text);

std::optional<int64_t> integer(const plat::Json& object, std::string_view key);
std::optional<bool> boolean(const plat::Json& object, std::string_view key);
std::optional<std::string> text(const plat::Json& object, std::string_view key);
// An array whose every element is a text; none for anything else.
std::optional<std::vector<std::string>> texts(const plat::Json& object, std::string_view key);

// Completion from "s", else the older "supper": whether it is "c" or "completed"; none when neither is a text.
std::optional<bool> completion(const plat::Json& object);
// "c" or "uc".
inline const char* completionText(bool completed) { return completed ? "c" : "uc"; }

// Compact JSON; the empty text (printed to the debug output) if it cannot be written.
std::string write(const plat::Json& object);

}  // namespace task_state

namespace task_state {

// {"s": "c" or "uc", "c": count}: the state of the tasks that count one number.
std::string countedState(bool completed, int64_t count);
// Reads such a text: the count from "c" (else from `olderKey` when given, else 0) and the completion as
// completion() finds it (kept when absent). A text that is no JSON object changes nothing.
void restoreCounted(std::string_view state, int64_t& count, bool& completed, const char* olderKey);

}  // namespace task_state
