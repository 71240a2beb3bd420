#pragma once
// The game's application notifications, posted on plat::NotificationCenter::shared(). The name is the text.

// A level was reached; the object is the new level's raw value (a number). The root screen opens the
// level-complete screen.
inline constexpr char BHNotificationNewLevel[] = "BHNotificationNewLevel";
// A task was completed; the object is the task list. The root screen opens the task-complete screen.
inline constexpr char BHNotificationTaskComplete[] = "BHNotificationTaskComplete";
// A comic is to be shown; the object is a comic's raw name, or a BHComicsNotificationData (name and loss).
inline constexpr char BHNotificationShowComics[] = "BHNotificationShowComics";
// A modal flow has ended: the root screen runs its appear flow and the rooms come back.
inline constexpr char BHNotificationShowRoom[] = "BHNotificationShowRoom";
// Posted at the start of every ad reward (no object), and with the object BHAdTag::BonusSpin when the player
// taps the button of the free-spin alert.
inline constexpr char BHNotificationAdPresented[] = "BHNotificationAdPresented";
inline constexpr char BHNotificationSpacebarOpenComplete[] = "BHNotificationSpacebarOpenComplete";
