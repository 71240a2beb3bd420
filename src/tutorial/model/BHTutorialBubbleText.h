#pragma once
// One bubble the tutorial shows: a text and how its bubble behaves. Tasks share bubble texts between the events
// of their tables and tell them apart by identity (the object), never by value, so a bubble text lives behind a
// shared pointer.
#include <cstdint>
#include <optional>
#include <string>

#include "tutorial/BHTutorialTaskType.h"

// What a bubble asks the player to do with a pot of the weed room, by a tap on it: the weed room puts the lesson's
// hand on the first pot such a tap serves.
enum class BHPotTap : uint8_t { None, Water, Plant, Harvest, Fertilise };

// Where in the room a bubble sends the player: the room tells the lesson at once when he stands there already, as a
// scroll there would, so that the bubble moves on instead of asking for a move that moves nothing.
enum class BHLessonPlace : uint8_t { None, Door, Pots, Backboard };

struct BHTutorialBubbleText {
  // The bubble has close buttons; closing it sends BubbleClose.
  bool closeable = false;
  // The bubble sends BubbleDisappear after disappearingTime seconds; what follows is the task's business.
  bool disappearing = false;
  // None when rawText carries the text.
  BHTutorialText tutorialText = BHTutorialText::None;
  double disappearingTime = 4.0;
  // A key of the strings table (or a finished text) used instead of tutorialText's key.
  std::optional<std::string> rawText;

  // What the bubble displays: the strings table's text for rawText, else for tutorialText's key; a key the
  // table lacks shows as itself.
  std::string text() const;
  // What the bubble asks of a pot.
  BHPotTap potTap() const;
  // Where the bubble sends the player.
  BHLessonPlace place() const;
};
