// The on-demand resources: shipped resources answer at once; a missing pack goes through the request, every
// flag changing on the main loop, and a failed fetch can be started again.
#include "app/BHResourcesManager.h"

#include <gtest/gtest.h>

#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "support/GameTest.h"

namespace {

class ResourcesTest : public testing_support::GameTest {
 protected:
  void listen() {
    subscription = BHResourcesManager::shared().resourcesSubject.publisher().sink(
        [this](const std::optional<plat::Error>& e) { sent.push_back(e); });
  }
  std::vector<std::optional<plat::Error>> sent;
  plat::Cancellable subscription;
};

TEST_F(ResourcesTest, ShippedResourcesAreLoadedAndStartAnswersAtOnceWithoutARequest) {
  auto& manager = BHResourcesManager::shared();
  listen();
  EXPECT_TRUE(manager.loaded());
  manager.start();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].has_value());
  EXPECT_FALSE(manager.loading());
  drain();
  EXPECT_FALSE(plat::Journal::shared().has("resources", "request"));
  EXPECT_EQ(BHResourcesManager::resourceTags().size(), 5u);
}

TEST_F(ResourcesTest, AMissingPackLoadsThroughTheRequestWithFlagsChangingOnlyOnTheMainLoop) {
  BHResourcesManager::resetShared(false);
  plat::Settings::shared().set("resources.onDemand.available", false);
  auto& manager = BHResourcesManager::shared();
  listen();
  manager.start();
  EXPECT_TRUE(manager.loading());
  EXPECT_FALSE(manager.loaded());
  EXPECT_TRUE(sent.empty());
  manager.start();  // ignored while loading
  drain();
  EXPECT_TRUE(manager.loaded());
  EXPECT_FALSE(manager.loading());
  EXPECT_EQ(manager.fractionCompleted(), 1);
  EXPECT_EQ(plat::Journal::shared().entries("resources").size(), 2u);  // one request, one fetch
  for (const auto& value : sent) EXPECT_FALSE(value.has_value());
}

TEST_F(ResourcesTest, AFailedFetchSendsItsErrorAndAReloadCanSucceed) {
  BHResourcesManager::resetShared(false);
  plat::Settings::shared().set("resources.onDemand.available", false);
  plat::Settings::shared().set("resources.onDemand.error", "no network");
  expectLoggedError("Error while loading resources: no network");
  auto& manager = BHResourcesManager::shared();
  listen();
  manager.start();
  drain();
  ASSERT_FALSE(sent.empty());
  ASSERT_TRUE(sent.back().has_value());
  EXPECT_EQ(sent.back()->message, "no network");
  EXPECT_FALSE(manager.loaded());
  EXPECT_FALSE(manager.loading());

  plat::Settings::shared().set("resources.onDemand.error", "");
  manager.start();
  drain();
  EXPECT_TRUE(manager.loaded());
  EXPECT_FALSE(sent.back().has_value());
}

}  // namespace
