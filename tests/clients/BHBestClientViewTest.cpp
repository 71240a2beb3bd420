// The best-client poster: the shown profile's best client, cleared without one and shown again after.
#include "clients/BHBestClientView.h"

#include <gtest/gtest.h>

#include "catalogue/BHClient.h"
#include "platform/draw/Image.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHBestClientContainer.h"

namespace profile_test {
namespace {

class BHBestClientViewTest : public ProfileFixture {};

TEST_F(BHBestClientViewTest, ShowsTheBestClientClearsWithoutOneAndShowsALaterOne) {
  BHBestClientView poster(plat::Rect{{0, 0}, {60, 80}});
  auto& best = BHProfile::current()->bestClientContainer->bestClientName;
  for (const auto& [name, client] :
       std::vector<std::pair<std::string, std::optional<BHClient>>>{{"granny", BHClient::Granny},
                                                                    {"", std::nullopt},
                                                                    {"no_such_client", std::nullopt},
                                                                    {"granny", BHClient::Granny}}) {
    best = name;
    poster.updateImage();
    ASSERT_TRUE(poster.clientImageView) << "the picture's view stays for a later best client";
    const auto& shown = poster.clientImageView->image();
    EXPECT_EQ(shown ? shown->name() : "none", client ? image(*client)->name() : "none") << name;
  }
}

TEST_F(BHBestClientViewTest, AVisitShowsTheFriendsBestClient) {
  BHProfile::user()->bestClientContainer->bestClientName = "granny";
  auto pal = BHProfile::create(Dict{{"kGameId", "friend-1"}, {"kBestClientName", "bob"}}, true);
  BHProfile::setCurrent(pal);
  BHBestClientView poster(plat::Rect{{0, 0}, {60, 80}});
  poster.updateImage();
  ASSERT_TRUE(poster.clientImageView->image());
  EXPECT_EQ(poster.clientImageView->image()->name(), image(BHClient::Bob)->name());
}

}  // namespace
}  // namespace profile_test
