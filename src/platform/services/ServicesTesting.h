#pragma once
// Puts every service stand-in back to its first-use state: callbacks dropped, pending work forgotten, state
// read again from the data folder on next use. Files are left alone, so a test can "reopen" a service and see
// what it persisted. plat::testing::reset() calls it.
namespace plat::services {

void resetForTesting();

}  // namespace plat::services
