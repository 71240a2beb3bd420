#pragma once
// Friends' farms are visited through the game's server (BHNetwork::hasBackend). A game with none set plays
// offline: every way to the friends screen says so with this alert instead of opening a screen that could only
// report a server error.

// The closable alert "Playing offline" over the application window; nothing without a window.
void showFriendsOfflineAlert();
