// Avatars: which picture a name and a social network id ask for, the look-up asked once per id, and the frame's
// circles and VIP frame.
#include "social/BHAvatarViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "support/GameTest.h"
#include "support/ScriptedNetwork.h"

namespace {

class BHAvatarViewsTest : public testing_support::GameTest {
 protected:
  BHAvatarViewsTest() { plat::Settings::shared().set("backend.baseUrl", "https://avatars.test"); }

  std::vector<std::string> downloads() const {
    std::vector<std::string> urls;
    for (const auto& request : network->requests()) urls.push_back(request.url.absoluteString());
    return urls;
  }
  static size_t lookUps() { return plat::Journal::shared().entries("login").size(); }

  std::shared_ptr<plat::ScriptedTransport> network = testing_support::scriptNetwork();
  std::shared_ptr<BHAvatarImageView> view = std::make_shared<BHAvatarImageView>(plat::Rect{{0, 0}, {40, 40}});
};

TEST_F(BHAvatarViewsTest, AChosenAvatarWinsAndANameThatIsNoAvatarAsksForNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> facebookId;
    std::vector<std::string> downloads;
  };
  const Case cases[] = {
      {"Pothead", std::nullopt, {"https://avatars.test/storage/avatars/Pothead.jpg"}},
      {"Pothead", "1234", {"https://avatars.test/storage/avatars/Pothead.jpg"}},
      {"", std::nullopt, {}},
      {"Potheads", std::nullopt, {}},
      {"", "12/../34", {}},  // not an id: no look-up, as for none
  };
  for (const auto& c : cases) {
    network = testing_support::scriptNetwork();
    plat::Journal::shared().clear();
    view->load(c.name, c.facebookId);
    drain();
    EXPECT_EQ(downloads(), c.downloads) << c.name;
    EXPECT_EQ(lookUps(), 0u) << c.name;
  }
}

TEST_F(BHAvatarViewsTest, ASocialPictureIsLookedUpOncePerIdAndAFailureIsRemembered) {
  plat::Settings::shared().set("services.social.pictureUrl", "https://pictures.test/1234.jpg");
  view->load("", "1234");
  drain();
  EXPECT_EQ(lookUps(), 1u);
  EXPECT_EQ(BHAvatarImageView::facebookPictureURLs().at("1234"), "https://pictures.test/1234.jpg");
  view->load("", "1234");
  drain();
  EXPECT_EQ(lookUps(), 1u) << "the answer is kept";
  ASSERT_FALSE(downloads().empty());
  EXPECT_EQ(downloads().back(), "https://pictures.test/1234.jpg") << "the picture the answer named";

  plat::Settings::shared().set("services.social.pictureUrl", "");
  view->load("", "99");
  drain();
  EXPECT_EQ(BHAvatarImageView::facebookPictureURLs().at("99"), "") << "a failed look-up is kept as none";
  EXPECT_EQ(BHAvatarImageView::parseFacebookPicture(plat::Value(plat::Value::Dict{{"data", std::string("x")}})), "");
}

TEST_F(BHAvatarViewsTest, TheFrameIsCircularAndTheVipFrameComesAndGoesWhole) {
  auto frame = std::make_shared<BHFriendImage>(plat::Rect{{0, 0}, {60, 60}});
  frame->layoutIfNeeded();
  frame->layoutSubviews();
  EXPECT_EQ(frame->backgroundView->layer().cornerRadius(), 30);
  EXPECT_EQ(frame->userImageView->layer().cornerRadius(), 28);
  frame->configureBadges(true, true);
  frame->configureBadges(true, false);
  EXPECT_EQ(frame->backgroundView->layer().sublayers().size(), 1u) << "one gradient";
  EXPECT_TRUE(frame->fbImageView->isHidden());
  EXPECT_FALSE(frame->vipImageView->isHidden());
  frame->configureBadges(false, false);
  EXPECT_EQ(frame->gradientLayer, nullptr);
  EXPECT_TRUE(frame->backgroundView->layer().sublayers().empty());
  EXPECT_EQ(frame->backgroundView->layer().borderWidth(), 0);
}

}  // namespace
