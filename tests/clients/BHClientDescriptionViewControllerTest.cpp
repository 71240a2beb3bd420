// The client description pop-up: its pages of pictures, the arrows that follow the carousel, the name and a
// picture of it.
#include "clients/BHClientDescriptionViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/draw/Image.h"
#include "platform/host/Headless.h"
#include "support/GameTest.h"
#include "support/ScreenChecks.h"

namespace {

class BHClientDescriptionViewControllerTest : public testing_support::GameTest {
 protected:
  // The pop-up of the client over a bare screen, with pictures of these numbers.
  std::shared_ptr<BHClientDescriptionViewController> open(BHClient client, std::vector<int> numbers) {
    std::map<std::string, plat::Size> pictures;
    for (int n : numbers) pictures["pic_" + std::string(rawValue(client)) + "_" + std::to_string(n)] = {200, 260};
    pictures[std::string(backgroundImageName(client))] = {280, 250};
    plat::ImageCatalog::shared().setForTesting(pictures);
    host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
    auto popup = std::make_shared<BHClientDescriptionViewController>();
    popup->client = client;
    host->present(popup, false);
    app.advance(0.5);
    popup->view().layoutIfNeeded();
    return popup;
  }

  plat::HeadlessApp app;
  std::shared_ptr<plat::ViewController> host;
};

TEST_F(BHClientDescriptionViewControllerTest, PagesEndAtTheFirstMissingPicture) {
  struct Case {
    std::vector<int> numbers;
    size_t pages;
  };
  for (const Case& c : {Case{{0, 1, 2, 3}, 4}, Case{{0, 1, 3}, 2}, Case{{}, 0}, Case{{1, 2}, 0},
                        Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 11}}) {
    const std::set<int> present(c.numbers.begin(), c.numbers.end());
    const auto names = BHClientDescriptionViewController::pictureNames(BHClient::Bob, [&](std::string_view name) {
      const auto number = std::stoi(std::string(name.substr(name.rfind('_') + 1)));
      return present.contains(number);
    });
    EXPECT_EQ(names.size(), c.pages) << c.numbers.size() << " pictures";
  }
}

TEST_F(BHClientDescriptionViewControllerTest, TheArrowsFollowTheCarousel) {
  auto popup = open(BHClient::Bob, {0, 1, 2, 3});
  ASSERT_EQ(popup->clientImages.size(), 4u);
  EXPECT_EQ(popup->collectionView->numberOfItems(0), 4);
  EXPECT_FALSE(popup->leftArrowBtn->isEnabled()) << "first page";
  EXPECT_TRUE(popup->rightArrowBtn->isEnabled());
  for (int page = 1; page < 4; ++page) {
    popup->onRightTap();
    EXPECT_FALSE(popup->rightArrowBtn->userInteractionEnabled()) << "no second jump during a scroll";
    app.advance(1);
    EXPECT_TRUE(popup->rightArrowBtn->userInteractionEnabled());
  }
  EXPECT_TRUE(popup->leftArrowBtn->isEnabled());
  EXPECT_FALSE(popup->rightArrowBtn->isEnabled()) << "fourth page";

  // A swipe that ends between pages is judged the same way.
  popup->collectionView->setContentOffset({popup->collectionView->bounds().size.width * 1.5, 0});
  popup->didEndDecelerating(*popup->collectionView);
  EXPECT_TRUE(popup->leftArrowBtn->isEnabled() && popup->rightArrowBtn->isEnabled());

  auto single = open(BHClient::Jane, {0});
  EXPECT_FALSE(single->leftArrowBtn->isEnabled() || single->rightArrowBtn->isEnabled()) << "one picture";
}

TEST_F(BHClientDescriptionViewControllerTest, NamesAreCapitalisedWordByWord) {
  EXPECT_EQ(BHClientDescriptionViewController::capitalised("mr. MALONE of the haze"), "Mr. Malone Of The Haze");
  EXPECT_EQ(BHClientDescriptionViewController::capitalised("élan  vital"), "Élan  Vital");
}

TEST_F(BHClientDescriptionViewControllerTest, ThePopUpAsAPicture) {
  auto popup = open(BHClient::MrMalone, {0, 1, 2});
  EXPECT_EQ(popup->nameLabel->text(), BHClientDescriptionViewController::capitalised(fullName(BHClient::MrMalone)));
  const auto path = std::filesystem::path(::testing::TempDir()) / "client-description.png";
  ASSERT_TRUE(app.renderPng(path, 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(popup->view()), std::vector<std::string>{});
  EXPECT_EQ(testing_support::blankControls(popup->view()), std::vector<std::string>{});
}

}  // namespace
