#pragma once
// The application's state as the game hears it: the app delegate sends 0 when the application becomes active and
// 2 when it enters the background (1 is inactive). It sits with the profile, the lowest of its listeners, so
// every screen can follow it and the app only sends. Lives as long as the process: its subscribers stay through
// every reset. Main thread only.
#include <cstdint>

#include "platform/core/Subjects.h"

plat::PassthroughSubject<int64_t>& applicationStateSubject();
