#pragma once
// A new game that starts at a level instead of the intro (the --start-level option, and tests that play on from a
// level): the player stands at that level past the intro, the lessons of the levels below it done, holding what a
// player who came up to it would hold to try its rooms.

// `raw` is a level's number (0 to 59, or 100 to 109); the player's profile is new.
void startNewGameAtLevel(int raw);
