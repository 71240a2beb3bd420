#pragma once
// The start-up wiring of the layers: the model's effects go to the managers, sounds and screens that carry them
// out, and the profile reads the music from the sound manager. Idempotent: the app's delegate wires the game
// when it is made, and the tests once for their run.
void wireGame();
