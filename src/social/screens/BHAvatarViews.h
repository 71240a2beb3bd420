#pragma once
// A player's picture wherever players appear. BHAvatarImageView loads one of the game's avatars from the
// backend's avatar storage ("<backend.baseUrl>/storage/avatars/<name>.jpg"), or the social network's picture of a
// player who signed in there and chose no avatar; until a picture comes, and whenever none can be had, it shows
// "anonym". BHFriendImage frames such a view in a circle, with the VIP frame (a gold gradient, a black ring and the
// VIP picture) and the social network's badge when asked.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/BHAvatarType.h"
#include "platform/core/Result.h"
#include "platform/core/Url.h"
#include "platform/core/Value.h"
#include "platform/view/ImageView.h"
#include "platform/view/Layer.h"
#include "platform/view/View.h"

class BHAvatarImageView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  // The backend's picture of that avatar.
  void setAvatar(BHAvatarType avatar);
  // A chosen avatar always wins; without one, the social network's picture of `facebookId` (asked once per id and
  // process, a failed look-up remembered as none). An id that is not all digits counts as none; a name that is no
  // avatar shows "anonym" without a request.
  void load(const std::string& avatarName, const std::optional<std::string>& facebookId);
  // The picture at that address, "anonym" until it comes; none shows "anonym" only.
  void loadImage(const std::optional<plat::Url>& address);

  // The backend's address of the avatar's picture; none when backend.baseUrl makes no address.
  static std::optional<plat::Url> avatarAddress(BHAvatarType avatar);
  // Per social network id, the picture address its look-up gave ("" for a failed one). Lives as long as the
  // process. Main thread only.
  static std::map<std::string, std::string, std::less<>>& facebookPictureURLs();
  // The answer of a picture look-up: data.url when the reply has that shape, else "".
  static std::string parseFacebookPicture(const plat::Result<plat::Value>& reply);

 private:
  void requestFacebookPicture(const std::string& facebookId);
};

class BHFriendImage : public plat::View {
 public:
  explicit BHFriendImage(const plat::Rect& frame);

  std::shared_ptr<plat::View> backgroundView;
  std::shared_ptr<BHAvatarImageView> userImageView;
  std::shared_ptr<plat::ImageView> vipImageView;
  std::shared_ptr<plat::ImageView> fbImageView;
  std::shared_ptr<plat::GradientLayer> gradientLayer;

  // Shows or hides the VIP frame and the social network's badge.
  void configureBadges(bool vip, bool facebook);
  // The circles follow the frame: the background's radius half its width, the avatar's 4 points narrower.
  void layoutSubviews() override;

 private:
  void showVipFrame();
};
