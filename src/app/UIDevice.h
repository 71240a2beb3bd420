#pragma once
// The device's marketing model name ("iPhone X"), from the hardware identifier the system reports as the
// machine name. The support mail reports it.
#include <optional>
#include <string>
#include <string_view>

namespace UIDevice {

// The marketing name of a hardware identifier, compared exactly; an identifier the table does not know is
// returned unchanged. The simulator identifiers "i386" and "x86_64" give "Simulator " followed by the name of
// the simulated model `simulatedModel` ("iOS" when absent), itself looked up as a plain identifier.
std::string modelName(std::string_view identifier, const std::optional<std::string>& simulatedModel);

// This machine's name: the system's machine identifier, the simulated model from the environment variable
// "SIMULATOR_MODEL_IDENTIFIER". Computed on first use (from any thread) and then kept for the process.
const std::string& modelName();

}  // namespace UIDevice
