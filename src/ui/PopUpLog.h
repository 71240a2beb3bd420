#pragma once
// What waits on the screen for the player's answer (an alert, the privacy question, the daily gift, a lesson's bubble)
// is told in the log's debug lines (the setting log.verbose) once it is up and takes taps, with the point of the
// screen, in points, where a tap answers it, and again as it goes: a tool that drives the game in a window
// (tools/room-cpu) answers it as a player would.
//   pop-up: the daily gift shows, answered by a tap at 187,473
//   pop-up: the daily gift is gone
#include <string_view>

namespace plat {
class View;
}

// `answer`: the view a tap on which answers it (its button); null when nothing on it does (a lesson's bubble that asks
// for a tap elsewhere).
void logPopUpShown(std::string_view what, const plat::View* answer);
void logPopUpGone(std::string_view what);
