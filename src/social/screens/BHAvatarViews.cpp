#include "social/BHAvatarViews.h"

#include <algorithm>

#include "common/HexColor.h"
#include "common/Shared.h"
#include "platform/net/Backend.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/Login.h"
#include "platform/view/Screen.h"

namespace {

constexpr double kAvatarInset = 2;  // per side: the avatar is 4 points narrower than its frame

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<plat::Url> addressOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return plat::Url::parse(text);
}

[[maybe_unused]] const bool pictureAnswersResetWithTheGame =
    game::testing::addReset([] { BHAvatarImageView::facebookPictureURLs().clear(); });

}  // namespace

std::map<std::string, std::string, std::less<>>& BHAvatarImageView::facebookPictureURLs() {
  static auto& urls = *new std::map<std::string, std::string, std::less<>>();
  return urls;
}

std::optional<plat::Url> BHAvatarImageView::avatarAddress(BHAvatarType avatar) {
  const std::string base = plat::BackendSettings::current().baseUrl;
  if (base.empty()) return std::nullopt;
  return plat::Url::parse(base + "/storage/avatars/" + std::string(rawValue(avatar)) + ".jpg");
}

void BHAvatarImageView::setAvatar(BHAvatarType avatar) { loadImage(avatarAddress(avatar)); }

void BHAvatarImageView::load(const std::string& avatarName, const std::optional<std::string>& facebookId) {
  // The id goes into a request's path: anything but digits is no id of the social network.
  if (!facebookId || !allDigits(*facebookId) || !avatarName.empty()) {
    auto avatar = fromRaw<BHAvatarType>(avatarName);
    loadImage(avatar ? avatarAddress(*avatar) : std::nullopt);
    return;
  }
  const auto& known = facebookPictureURLs();
  if (auto found = known.find(*facebookId); found != known.end()) {
    loadImage(addressOf(found->second));
    return;
  }
  requestFacebookPicture(*facebookId);
}

void BHAvatarImageView::requestFacebookPicture(const std::string& facebookId) {
  loadImage(std::nullopt);
  plat::SocialLogin::shared().graphRequest(
      "/" + facebookId + "/picture", {{"redirect", std::string("false")}, {"type", std::string("large")}},
      [weak = std::weak_ptr<plat::View>(shared_from_this()), facebookId](const plat::Result<plat::Value>& reply) {
        const std::string answer = parseFacebookPicture(reply);
        facebookPictureURLs()[facebookId] = answer;
        if (auto view = std::static_pointer_cast<BHAvatarImageView>(weak.lock())) view->loadImage(addressOf(answer));
      });
}

std::string BHAvatarImageView::parseFacebookPicture(const plat::Result<plat::Value>& reply) {
  auto member = [](const plat::Value* value, const char* key) -> const plat::Value* {
    const auto* dict = value ? value->getIf<plat::Value::Dict>() : nullptr;
    if (!dict) return nullptr;
    auto found = dict->find(key);
    return found == dict->end() ? nullptr : &found->second;
  };
  const auto* url = member(member(reply ? &*reply : nullptr, "data"), "url");
  const auto* text = url ? url->getIf<std::string>() : nullptr;
  return text ? *text : "";
}

void BHAvatarImageView::loadImage(const std::optional<plat::Url>& address) {
  auto placeholder = plat::Image::named("anonym");
  if (!address) {
    setImage(placeholder);
    return;
  }
  plat::ImageLoader::shared().load(*address, std::static_pointer_cast<plat::ImageView>(shared_from_this()), placeholder,
                                   {}, plat::Screen::main().scale);
}

BHFriendImage::BHFriendImage(const plat::Rect& frame) : plat::View(frame) {
  const plat::Rect inside{{0, 0}, frame.size};
  backgroundView = std::make_shared<plat::View>(inside);
  backgroundView->setBackgroundColor(plat::Color::rgb255(30, 30, 30));
  addSubview(backgroundView);
  userImageView = std::make_shared<BHAvatarImageView>(plat::Rect{
      {kAvatarInset, kAvatarInset}, {frame.size.width - 2 * kAvatarInset, frame.size.height - 2 * kAvatarInset}});
  userImageView->setAccessibilityId("friendImage.avatar");
  userImageView->setImage(plat::Image::named("anonym"));
  addSubview(userImageView);
  vipImageView = std::make_shared<plat::ImageView>(plat::Image::named("vip_avatar"));
  vipImageView->setFrame({{0, frame.size.height * 0.7}, {frame.size.width, frame.size.height * 0.3}});
  vipImageView->setHidden(true);
  addSubview(vipImageView);
  fbImageView = std::make_shared<plat::ImageView>(plat::Image::named("fb_badge"));
  fbImageView->setFrame({{frame.size.width * 0.7, 0}, {frame.size.width * 0.3, frame.size.height * 0.3}});
  fbImageView->setHidden(true);
  addSubview(fbImageView);
}

void BHFriendImage::configureBadges(bool vip, bool facebook) {
  if (vip) {
    showVipFrame();
  } else {
    vipImageView->setHidden(true);
    if (gradientLayer) gradientLayer->removeFromSuperlayer();
    gradientLayer.reset();
    backgroundView->layer().setBorderColor(plat::Color::clear());
    backgroundView->layer().setBorderWidth(0);
  }
  fbImageView->setHidden(!facebook);
}

void BHFriendImage::showVipFrame() {
  vipImageView->setHidden(false);
  if (gradientLayer) gradientLayer->removeFromSuperlayer();
  gradientLayer = std::make_shared<plat::GradientLayer>();
  gradientLayer->setFrame(bounds());
  gradientLayer->setColors({colorFromHexString("f9f8ca"), colorFromHexString("ab6c05")});
  gradientLayer->setLocations({0, 1});
  gradientLayer->setStartPoint({0, 0});
  gradientLayer->setEndPoint({0, 1});
  backgroundView->layer().insertSublayer(gradientLayer, 0);
  backgroundView->layer().setBorderColor(plat::Color::black());
  backgroundView->layer().setBorderWidth(1);
}

void BHFriendImage::layoutSubviews() {
  plat::View::layoutSubviews();
  const double width = bounds().size.width;
  backgroundView->layer().setCornerRadius(width * 0.5);
  backgroundView->layer().setMasksToBounds(true);
  userImageView->layer().setCornerRadius((width - 2 * kAvatarInset) * 0.5);
  userImageView->layer().setMasksToBounds(true);
  userImageView->layer().setBorderColor(plat::Color::black());
  userImageView->layer().setBorderWidth(1);
}
