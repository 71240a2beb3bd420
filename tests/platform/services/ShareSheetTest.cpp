#include "platform/services/ShareSheet.h"

#include <filesystem>
#include <optional>
#include <string>

#include "AdsWindowFixture.h"
#include "platform/core/Settings.h"
#include "platform/services/System.h"
#include "platform/view/Controls.h"
#include "platform/view/Screen.h"

namespace {

class ShareSheetTest : public services_test::WindowedServicesTest {
 protected:
  // Presents a sheet of a picture and a link, excluding `excluded`, and records how it ends.
  std::shared_ptr<plat::ShareSheet> present(std::vector<std::string> excluded = {}) {
    auto sheet = std::make_shared<plat::ShareSheet>(std::vector<plat::ShareItem>{
        plat::Image::solid(plat::Color::rgb255(200, 30, 30), {4, 4}), *plat::Url::parse("https://example.org/app")});
    sheet->excludedTypes = std::move(excluded);
    sheet->onComplete = [this](std::optional<std::string> activity, bool completed, std::optional<plat::Error>) {
      ended = true;
      chosen = activity;
      done = completed;
    };
    root->present(sheet, true);
    advance(1);
    return sheet;
  }
  void tap(std::string_view id) {
    auto* button = dynamic_cast<plat::Button*>(window->find(id));
    ASSERT_NE(button, nullptr) << id;
    button->sendActions(plat::ControlEvent::TouchUpInside);
    advance(1);
  }
  std::vector<std::filesystem::path> saved() const {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(file("shared"))) return files;
    for (const auto& entry : std::filesystem::directory_iterator(file("shared"))) files.push_back(entry.path());
    return files;
  }

  bool ended = false;
  bool done = false;
  std::optional<std::string> chosen;
};

TEST_F(ShareSheetTest, SavingThePictureCompletesTheShareAfterTheSheetHasGone) {
  present({plat::share_activity::Print, plat::share_activity::CopyToPasteboard});
  auto entries = plat::Journal::shared().entries("share");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].args.at("items"), plat::Value(plat::Value::Array{"image", "url"}));
  EXPECT_EQ(entries[0].args.at("excluded"), plat::Value(plat::Value::Array{"print", "copyToPasteboard"}));
  tap("share.saveImage");
  EXPECT_TRUE(ended);
  EXPECT_TRUE(done);
  EXPECT_EQ(chosen, plat::share_activity::SaveImage);
  EXPECT_EQ(root->presented(), nullptr);
  ASSERT_EQ(saved().size(), 1u);
  EXPECT_EQ(saved()[0].extension(), ".png");
}

TEST_F(ShareSheetTest, CancellingOrAnExcludedActivityCompletesNothing) {
  present({plat::share_activity::SaveImage});
  EXPECT_EQ(window->find("share.saveImage"), nullptr);
  tap("share.cancel");
  EXPECT_TRUE(ended);
  EXPECT_FALSE(done);
  EXPECT_EQ(chosen, std::nullopt);
  EXPECT_TRUE(saved().empty());
}

TEST_F(ShareSheetTest, APostToTwitterCompletesOnlyOnceItsPageHasOpened) {
  plat::Settings::shared().set("services.url.launch", true);
  for (const bool opens : {false, true}) {
    plat::UrlOpener::shared().setLauncher([opens](const std::vector<std::string>&) { return opens; });
    ended = done = false;
    present();
    tap("share.postToTwitter");
    drain();  // the opener runs off the main thread
    advance(1);
    EXPECT_TRUE(ended) << opens;
    EXPECT_EQ(done, opens);
    EXPECT_EQ(chosen, plat::share_activity::PostToTwitter);
  }
  const auto opened = plat::Journal::shared().entries("url");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().args.at("url"),
            plat::Value("https://twitter.com/intent/tweet?text=https%3A%2F%2Fexample.org%2Fapp"));
}

TEST_F(ShareSheetTest, OnlyATabletShowsAPopoverAtItsAnchor) {
  EXPECT_FALSE(plat::ShareSheet::hasPopover());
  plat::Device::current().setIdiom(plat::Idiom::Pad);
  ASSERT_TRUE(plat::ShareSheet::hasPopover());
  auto sheet = std::make_shared<plat::ShareSheet>(std::vector<plat::ShareItem>{std::string("hello")});
  sheet->anchor(&root->view(), {{100, 200}, {0, 0}}, false);
  root->present(sheet, true);
  advance(1);
  auto entries = plat::Journal::shared().entries("share");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].args.at("arrow"), plat::Value(false));
  EXPECT_EQ(entries[0].args.at("anchor"), plat::Value(plat::Value::Array{100.0, 200.0, 0.0, 0.0}));
  EXPECT_EQ(window->find("share.saveImage"), nullptr);  // no picture to save
}

}  // namespace
