// Web pictures into views over a scripted network: one assignment to the view that waits, late answers for reused
// views dropped, failures and the download cap; the copy on disk and its limits.
#include "platform/services/ImageLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/net/Http.h"
#include "platform/view/ImageView.h"
#include "support/PlatformTest.h"
#include "support/TempDir.h"

namespace {

class ImageLoaderTest : public testing_support::PlatformTest {
 protected:
  ImageLoaderTest() {
    plat::HttpClient::installShared(std::make_shared<plat::HttpClient>(plat::HttpClient::Settings{}, network));
  }
  static std::string pngBytes(plat::Color colour) {
    const auto png = plat::Image::solid(colour, {4, 3})->png();
    return {png.begin(), png.end()};
  }
  void serve(const std::string& url, std::string body, double after = 0, int status = 200) {
    network->respond(url, plat::HttpResponse{.status = status, .body = std::move(body)}, after);
  }
  // Loads into the view and keeps what the callback was given.
  void load(const std::string& url, const std::shared_ptr<plat::ImageView>& view) {
    plat::ImageLoader::shared().load(*plat::Url::parse(url), view, placeholder,
                                     [this](plat::Result<plat::ImagePtr> r) { outcomes.push_back(r.ok()); });
  }

  std::shared_ptr<plat::ScriptedTransport> network = std::make_shared<plat::ScriptedTransport>();
  plat::ImagePtr placeholder = plat::Image::solid({0, 0, 0}, {1, 1});
  std::vector<bool> outcomes;
};

TEST_F(ImageLoaderTest, TheWaitingViewGetsThePictureOnceAndTheCacheServesItAgain) {
  serve("https://img.test/a.png", pngBytes({1, 0, 0}));
  auto view = std::make_shared<plat::ImageView>();
  load("https://img.test/a.png", view);
  EXPECT_EQ(view->image(), placeholder) << "at once";
  drain();
  ASSERT_EQ(outcomes, std::vector<bool>{true});
  ASSERT_NE(view->image(), placeholder);
  EXPECT_EQ(view->image()->pixelWidth(), 4);

  auto other = std::make_shared<plat::ImageView>();
  load("https://img.test/a.png", other);
  drain();
  EXPECT_EQ(other->image(), view->image()) << "from the memory cache";
  EXPECT_EQ(network->requests().size(), 1u);
}

TEST_F(ImageLoaderTest, ALateAnswerForAReusedViewIsDropped) {
  serve("https://img.test/slow.png", pngBytes({1, 0, 0}), 5);
  serve("https://img.test/fast.png", pngBytes({0, 1, 0}));
  auto cell = std::make_shared<plat::ImageView>();
  load("https://img.test/slow.png", cell);
  load("https://img.test/fast.png", cell);
  drain();
  ASSERT_EQ(outcomes, std::vector<bool>{true});
  const auto shown = cell->image();
  advance(6);
  EXPECT_EQ(cell->image(), shown) << "the slow picture never replaces the one the cell asked for last";
  EXPECT_EQ(outcomes.size(), 1u);

  auto gone = std::make_shared<plat::ImageView>();
  load("https://img.test/slow.png", gone);
  gone.reset();
  advance(6);
  EXPECT_EQ(outcomes.size(), 1u) << "nobody to tell";
}

TEST_F(ImageLoaderTest, FailuresLeaveThePlaceholder) {
  serve("https://img.test/missing.png", "", 0, 404);
  serve("https://img.test/text.png", "not a picture");
  serve("https://img.test/huge.png", std::string(plat::ImageLoader::kMaxDownloadBytes + 1, 'x'));
  serve("http://img.test/", pngBytes({0, 0, 1}));
  for (const char* url : {"https://img.test/missing.png", "https://img.test/text.png", "https://img.test/huge.png",
                          "http://img.test/p.png", "https://img.test/unscripted.png"}) {
    outcomes.clear();
    auto view = std::make_shared<plat::ImageView>();
    load(url, view);
    drain();
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << url;
    EXPECT_EQ(view->image(), placeholder) << url;
  }
  EXPECT_EQ(network->requests().size(), 4u) << "plain http never leaves";
}

// The loader over a disk folder, started afresh as a new run of the game would be.
class ImageLoaderDiskTest : public ImageLoaderTest {
 protected:
  ImageLoaderDiskTest() { restart(); }
  void restart() { plat::ImageLoader::useDiskFolder(disk.path()); }
  std::vector<std::filesystem::path> files() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(disk.path())) found.push_back(entry.path());
    return found;
  }
  // Loads into a new view and says whether it got the picture.
  bool shows(const std::string& url) {
    outcomes.clear();
    auto view = std::make_shared<plat::ImageView>();
    load(url, view);
    drain();
    return outcomes == std::vector<bool>{true} && view->image() != placeholder;
  }

  testing_support::TempDir disk;
};

TEST_F(ImageLoaderDiskTest, APictureSeenOnceShowsAgainInTheNextRunWithoutTheNetwork) {
  serve("https://img.test/a.png", pngBytes({1, 0, 0}));
  ASSERT_TRUE(shows("https://img.test/a.png"));
  ASSERT_EQ(files().size(), 1u);
  EXPECT_EQ(files()[0].filename().string().size(), 64u) << "named by the address's digest";

  restart();
  network = std::make_shared<plat::ScriptedTransport>();  // answers nothing
  plat::HttpClient::installShared(std::make_shared<plat::HttpClient>(plat::HttpClient::Settings{}, network));
  EXPECT_TRUE(shows("https://img.test/a.png"));
  EXPECT_TRUE(network->requests().empty());
  EXPECT_FALSE(shows("https://img.test/b.png")) << "another address is not on disk";
}

TEST_F(ImageLoaderDiskTest, ADamagedOrStaleCopyIsDownloadedAgain) {
  serve("https://img.test/a.png", pngBytes({1, 0, 0}));
  ASSERT_TRUE(shows("https://img.test/a.png"));
  const auto file = files().at(0);
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  for (const auto& c : {Case{"damaged", [&] { std::ofstream(file, std::ios::trunc) << "not a picture"; }},
                        Case{"a week and a day old", [&] {
                               std::filesystem::last_write_time(
                                   file, std::filesystem::file_time_type::clock::now() - std::chrono::days(8));
                             }}}) {
    c.spoil();
    restart();
    const size_t before = network->requests().size();
    EXPECT_TRUE(shows("https://img.test/a.png")) << c.what;
    EXPECT_EQ(network->requests().size(), before + 1) << c.what;
    EXPECT_EQ(files(), std::vector{file}) << c.what << ": written again";
  }
}

TEST_F(ImageLoaderDiskTest, TheLeastRecentlyUsedGoWhenTheFolderIsFull) {
  // A sparse file of the whole allowance, used a day ago: the next picture kept pushes it out.
  const auto old = disk / "0000000000000000000000000000000000000000000000000000000000000000";
  std::ofstream(old).put('x');
  std::filesystem::resize_file(old, plat::ImageLoader::kDiskBytes);
  std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::days(1));
  serve("https://img.test/a.png", pngBytes({1, 0, 0}));
  ASSERT_TRUE(shows("https://img.test/a.png"));
  ASSERT_EQ(files().size(), 1u);
  EXPECT_NE(files()[0], old);
}

}  // namespace
