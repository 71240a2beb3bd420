#include "social/BHFriendsOffline.h"

#include "platform/core/Strings.h"
#include "ui/BHAlertView.h"

void showFriendsOfflineAlert() {
  auto& strings = plat::Localizer::shared();
  showWindowAlert({.title = strings.text("friends_offline_title"), .message = strings.text("friends_offline_message")});
}
