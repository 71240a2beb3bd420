#pragma once
// The notice that greets a returning player, chosen by what the player holds: no weed, no alien weed, little cash
// with weed or with alien weed, a client's item the player can afford, else the tasks. One bubble; closing it ends
// the notice. A notice comes on every return: completing one does not keep it from coming again.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHClientDeals.h"
#include "tutorial/tasks/BHSingleBubbleTask.h"

class BHProfile;

using BHWelcomeBackNoWeedTutorialTask =
    BHSingleBubble<BHTutorialTaskType::WelcomeBackNoWeed, BHTutorialText::WelcomeBackNoWeed>;

using BHWelcomeBackNoAlienWeedTutorialTask =
    BHSingleBubble<BHTutorialTaskType::WelcomeBackNoAlienWeed, BHTutorialText::WelcomeBackNoAlienWeed>;

using BHWelcomeBackFewCashHasWeedTutorialTask =
    BHSingleBubble<BHTutorialTaskType::WelcomeBackFewCashHasWeed, BHTutorialText::WelcomeBackFewCashHasWeed>;

using BHWelcomeBackFewCashHasAlienWeedTutorialTask =
    BHSingleBubble<BHTutorialTaskType::WelcomeBackFewCashHasAlienWeed, BHTutorialText::WelcomeBackFewCashHasAlienWeed>;

using BHWelcomeBackTasksTutorialTask =
    BHSingleBubble<BHTutorialTaskType::WelcomeBackTasks, BHTutorialText::WelcomeBackTasks>;

// "<client> has <item> for you": the format "welcome_back_buy_client_item_format" filled with the item's title and
// the client's door name.
class BHWelcomeBackBuyClientItemTutorialTask : public BHSingleBubbleTask {
 public:
  BHWelcomeBackBuyClientItemTutorialTask(const std::string& itemTitle, const std::string& clientDoorName);
};

// The clients' item offers the player can take now: an item not owned, cheaper than the player's cash, offered at
// the player's level, and not one of the items that are used up or come another way.
std::vector<std::pair<BHClient, BHItemOffer>> eligibleClientItemOffers(const BHProfile& player);
// The offer notice for one eligible offer picked at random, or the tasks notice when there is none.
std::shared_ptr<BHTutorialTask> makeWelcomeBackOfferNotice(const BHProfile& player);
