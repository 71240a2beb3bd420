#include "tutorial/tasks/BHAccountReminderTask.h"

#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"

namespace {

using Type = BHTutorialTaskType;
using Text = BHTutorialText;

int levelIndex(const BHProfile& player) { return rawValue(player.level()); }

}  // namespace

void BHAccountReminderTask::process(const BHTutorialEvent& event) {
  if (event.kind == BHTutorialEvent::Kind::GoToFriendsClicked) {
    complete();
    return;
  }
  BHSingleBubbleTask::process(event);
}

bool BHAccountReminderTask::due(const BHProfile& player, BHTutorialTaskType type) {
  return !player.tasksContainer->completedTutorialTasks.contains(type) && player.fbToken().empty();
}

BHDontLoseDataLevel3::BHDontLoseDataLevel3()
    : BHAccountReminderTask(Type::DontLooseDataLevel3, Text::DontLooseDataLevel3FB) {}

bool BHDontLoseDataLevel3::shouldStart(const BHProfile& player) {
  return due(player, Type::DontLooseDataLevel3) && levelIndex(player) == 3;
}

BHConnectFacebookTask::BHConnectFacebookTask() : BHAccountReminderTask(Type::ConnectFacebook, Text::ConnectFacebook) {}

bool BHConnectFacebookTask::shouldStart(const BHProfile& player) {
  return due(player, Type::ConnectFacebook) && levelIndex(player) >= 3;
}

BHDontLoseDataLevel4::BHDontLoseDataLevel4()
    : BHAccountReminderTask(Type::DontLooseDataLevel4, Text::DontLooseDataLevel4FB) {}

bool BHDontLoseDataLevel4::shouldStart(const BHProfile& player) {
  return due(player, Type::DontLooseDataLevel4) && levelIndex(player) == 4;
}

BHDontLoseDataLevel5::BHDontLoseDataLevel5()
    : BHAccountReminderTask(Type::DontLooseDataLevel5, Text::DontLooseDataLevel5FB) {}

bool BHDontLoseDataLevel5::shouldStart(const BHProfile& player) {
  return due(player, Type::DontLooseDataLevel5) && levelIndex(player) == 5;
}
