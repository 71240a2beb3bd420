// The spacebar's opening stories: three bubbles read by closing, then the screen is told, once.
#include "tutorial/tasks/BHSpacebarOpenTutorialTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Shared.h"
#include "support/TutorialTest.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHSpacebarOpenTutorialTaskTest : public testing_support::TutorialTest {};

TEST_F(BHSpacebarOpenTutorialTaskTest, AStoryEndsWithItsThirdCloseAndTellsTheScreenOnce) {
  struct Story {
    Kind event;
    std::string key;
    T type;
  };
  for (const Story& story : {Story{Kind::SpacebarOpen, "spacebar_open", T::SpacebarOpen},
                             Story{Kind::SpacebarUnlock, "spacebar_unlock", T::SpacebarUnlock}}) {
    int told = 0;
    bool taskGoneWhenTold = false;
    plat::CancellableSet listening;
    game::sharedSubject<BHNotificationSpacebarOpenComplete>()
        .publisher()
        .sink([&](const BHNotificationSpacebarOpenComplete&) {
          ++told;
          taskGoneWhenTold = !manager().activeTask;
        })
        .storeIn(listening);
    bubbles.clear();
    send(story.event);
    close();
    send(Kind::ConnectFacebook);
    close();
    EXPECT_EQ(told, 0);
    close();
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{story.key + "1", story.key + "2", story.key + "3"}));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(taskGoneWhenTold);
    EXPECT_TRUE(done(story.type));
    send(story.event);
    EXPECT_EQ(activeType(), T::None);
  }
}

}  // namespace
