#include "ui/PopUpLog.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/view/View.h"

void logPopUpShown(std::string_view what, const plat::View* answer) {
  std::string line = "pop-up: " + std::string(what) + " shows";
  if (answer) {
    const plat::Rect bounds = answer->bounds();
    const plat::Point at = answer->convert(plat::Point{bounds.midX(), bounds.midY()}, nullptr);
    line += ", answered by a tap at " + std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y));
  } else {
    line += ", with nothing on it to tap";
  }
  plat::logDebug(line);
}

void logPopUpGone(std::string_view what) { plat::logDebug("pop-up: " + std::string(what) + " is gone"); }
