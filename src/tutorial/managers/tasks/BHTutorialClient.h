#pragma once
// The client a lesson calls to the weed room's door. Its key stays in the standard user defaults while the lesson
// waits for it, so that a game resumed in the middle calls the same client again.
#include "catalogue/BHClient.h"

inline constexpr const char* kCurrentTutorialClient = "CurrentTutorialClient";

// Stores the client's key and, half a second later (the player sees the bubble before the knock), puts the client
// at the door at once.
void summonTutorialClient(BHClient client);
// The lesson no longer waits for a client.
void forgetTutorialClient();
// Whether the client stands at one of the weed room's doors.
bool atTheWeedRoomDoor(BHClient client);
