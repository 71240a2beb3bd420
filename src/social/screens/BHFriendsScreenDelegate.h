#pragma once
// What the friends screen offers the screens it opens (the profile and the search screen): it stays under them
// while they are shown, and they tell it to bring its own views up to date when they close.

class BHFriendsScreenDelegate {
 public:
  virtual ~BHFriendsScreenDelegate() = default;
  // The header shows the player's stored name, avatar and records again.
  virtual void refreshUserHeader() = 0;
  // The friends list is asked for again, with the spinner while it comes.
  virtual void reloadFriends() = 0;
};
