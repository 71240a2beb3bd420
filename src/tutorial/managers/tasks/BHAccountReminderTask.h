#pragma once
// From the level Strains on, players without a linked Facebook account are reminded, once each, that their
// progress could be lost: one reminder to connect, and one keep-your-data reminder at each of the levels 3, 4
// and 5. Opening the friends screen, where accounts are linked, also settles a reminder.
#include "tutorial/tasks/BHSingleBubbleTask.h"

class BHProfile;

class BHAccountReminderTask : public BHSingleBubbleTask {
 public:
  void process(const BHTutorialEvent& event) override;

 protected:
  using BHSingleBubbleTask::BHSingleBubbleTask;
  // Not yet completed and no Facebook token.
  static bool due(const BHProfile& player, BHTutorialTaskType type);
};

class BHDontLoseDataLevel3 : public BHAccountReminderTask {
 public:
  BHDontLoseDataLevel3();
  static bool shouldStart(const BHProfile& player);
};

class BHConnectFacebookTask : public BHAccountReminderTask {
 public:
  BHConnectFacebookTask();
  static bool shouldStart(const BHProfile& player);
};

class BHDontLoseDataLevel4 : public BHAccountReminderTask {
 public:
  BHDontLoseDataLevel4();
  static bool shouldStart(const BHProfile& player);
};

class BHDontLoseDataLevel5 : public BHAccountReminderTask {
 public:
  BHDontLoseDataLevel5();
  static bool shouldStart(const BHProfile& player);
};
