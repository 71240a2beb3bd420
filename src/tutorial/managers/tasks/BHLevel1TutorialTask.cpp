#include "tutorial/tasks/BHLevel1TutorialTask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "clients/BHWeedClientsManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/services/Attribution.h"
#include "profile/BHProfile.h"
#include "progression/BHSingleLevelAchievement.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/tasks/BHTutorialClient.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Text = BHTutorialText;

// What a step does besides its bubble.
enum class Level1Effect : uint8_t { None, Summon, ForgetClient, RefillBoard, RefillBoardAndReport, ResumeClients };

struct Level1Step {
  Text text;
  bool closeable;
  bool disappearing;
  Level1Effect effect = Level1Effect::None;
  BHClient client = BHClient::None;
};

using Effect = Level1Effect;

constexpr std::array<Level1Step, BHLevel1TutorialTask::kLastStep> kLevel1Steps{{
    {Text::RollAJoint, false, false, Effect::Summon, BHClient::Bob},
    {Text::GetOnWithIt, true, false, Effect::ForgetClient},
    {Text::RespectLevel, false, false, Effect::Summon, BHClient::Jane},
    {Text::RespectIncrease, true, false, Effect::ForgetClient},
    {Text::BetterRespectBetterDeal, true, false, Effect::ForgetClient},
    {Text::LetsSeeIfWeHaveEnoughWeed, false, false, Effect::Summon, BHClient::Ian},
    {Text::PissOff, true, false, Effect::ForgetClient},
    {Text::RespectDecreasePissOff, true, false, Effect::ForgetClient},
    {Text::LowRespectLowWeed, true, false, Effect::ForgetClient},
    {Text::LetsGrow, false, false, Effect::ForgetClient},
    {Text::NeedSeeds, true, false},
    {Text::BuyInTheShop, false, false},
    {Text::LetsPlant, false, false},
    {Text::DontForgetToWater, false, false},
    {Text::CanAddFerts, false, true},
    {Text::WaterFullToAddFerts, false, false},
    {Text::TapToAddFert, false, false},
    {Text::PlantWillGrowFaster, true, false},
    {Text::TapChalkboard, false, false, Effect::RefillBoard},
    {Text::ChalkBoard, true, false},
    {Text::BuyPot, false, false},
    {Text::TasksAreBestWayToLevelup, true, true},
    {Text::TapTheLeaf, false, false, Effect::RefillBoardAndReport},
    {Text::BackToPlant, true, true},
    {Text::GoodToGo, true, true, Effect::ResumeClients},
}};

// Ian's step, and the bubble that follows his sale: the two before it tell of sending him away.
constexpr int64_t kIanStep = 5;
constexpr int64_t kIanServedStep = 8;
static_assert(kLevel1Steps[kIanStep].client == BHClient::Ian);
static_assert(kLevel1Steps[kIanServedStep].text == Text::LowRespectLowWeed);
// The step that asks for a further pot.
constexpr int64_t kBuyPotStep = 20;
static_assert(kLevel1Steps[kBuyPotStep].text == Text::BuyPot);

// How near the right end of the room (in points) the door counts as in view.
constexpr double kLevel1DoorInView = 20;

// A new game's room holds one pot: one more standing there was bought, of whatever kind, at the pot step or before
// it (the shop sells pots from the seeds' step on).
bool boughtAPot() {
  const auto player = BHProfile::user();
  return player && player->standingWeedPots() > 1;
}

// A set of steps, as bits.
constexpr uint32_t stepSet(std::initializer_list<int> numbers) {
  uint32_t set = 0;
  for (const int n : numbers) set |= uint32_t{1} << n;
  return set;
}

// Step n of the table, none past its last.
const Level1Step* level1Step(int64_t n) {
  return n >= 0 && n < BHLevel1TutorialTask::kLastStep ? &kLevel1Steps[static_cast<size_t>(n)] : nullptr;
}

bool stepIn(int64_t step, uint32_t set) { return step >= 0 && step < 32 && (set >> step & 1) != 0; }

// The board of the profile on screen takes the tasks its level starts with (at the blackboard step, the one task
// that teaches it), and the screens redraw.
void refillShownBoard() {
  auto& tasks = BHTasksManager::shared();
  tasks.currentTasks().refill();
  tasks.tasksSubject.send(true);
}

}  // namespace

BHLevel1TutorialTask::BHLevel1TutorialTask()
    : BHTutorialTask({}, false),
      stepIndex(storedStepIndex(kStepIndexKey)),
      doorOffScreenBubble(
          std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.tutorialText = BHTutorialText::BackToTheDoor})),
      pickSeedBubble(
          std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.tutorialText = BHTutorialText::PickASeed})) {}

void BHLevel1TutorialTask::showStep(int64_t n) {
  // A player with a pot bought already has done what the pot step asks (and in a room he filled, the shop would sell
  // him none).
  if (n == kBuyPotStep && boughtAPot()) n = kBuyPotStep + 1;
  stepIndex = std::max(stepIndex, n);
  storeStepIndex(kStepIndexKey, stepIndex);
  // The controls a step talks about are in place before its bubble comes, so the screens that follow the bubble
  // find them shown.
  VisbilityModel& shown = BHTutorialManager::shared().visibility;
  shown.rollJointButton = true;
  shown.respect = stepIndex > 1;
  shown.pissOffButton = stepIndex > 4;
  shown.leftScrollArrow = stepIndex > 8;
  // The shop button shows from the step that asks for it on.
  shown.shop = stepIndex > 9;
  shown.buySome = stepIndex > 11;
  shown.tasks = stepIndex > 17;
  shown.leaf = stepIndex > 20;
  if (n >= kLastStep) {
    finish();
    return;
  }
  const Level1Step* step = level1Step(n);
  if (!step || wasShown(step->text)) return;
  if (step->effect == Effect::ForgetClient) forgetTutorialClient();
  showStepBubble(step->text, step->closeable, step->disappearing);
  switch (step->effect) {
    case Effect::Summon: summonTutorialClient(step->client); break;
    case Effect::RefillBoard: refillShownBoard(); break;
    case Effect::RefillBoardAndReport:
      refillShownBoard();
      reportCompletion();
      break;
    case Effect::ResumeClients: BHWeedClientsManager::shared().update(true); break;
    case Effect::None:
    case Effect::ForgetClient: break;
  }
}

// Reported once per player: a game resumed at the leaf step shows the bubble again but does not report again.
void BHLevel1TutorialTask::reportCompletion() {
  const auto player = BHProfile::user();
  if (reported_ || !player || player->hasAchievement(rawValue(BHSingleLevelAchievement::TutorialComplete))) return;
  reported_ = true;
  player->achieve(BHSingleLevelAchievement::TutorialComplete);
  BHDDNAEventSender::shared().recordEvent("tutorialComplete", false,
                                          {{"userLevel", plat::Value(int64_t{rawValue(player->level())})},
                                           {"userXP", plat::Value(player->xp())},
                                           {"userScore", plat::Value(player->totalCash())}});
  plat::AttributionService::shared().logEvent("tutorialComplete");
}

bool BHLevel1TutorialTask::advance(const BHTutorialEvent& event) {
  const Level1Step* step = level1Step(stepIndex);
  switch (event.kind) {
    case Kind::ClientServed:
      // Ian served: the player kept the weed his deal asks for, and the bubbles about sending him away do not fit.
      if (stepIndex == kIanStep) {
        showStep(kIanServedStep);
        return true;
      }
      if (!stepIn(stepIndex, stepSet({0, 2}))) return false;
      break;
    case Kind::ClientPissOff:
      if (stepIndex != kIanStep) return false;
      break;
    case Kind::OnActivate: showStep(stepIndex); return true;
    // A step's bubble that can be closed, or goes by itself, moves the lesson on when it does: a step left waiting
    // for something else once its bubble had gone would say nothing meanwhile.
    case Kind::BubbleClose:
      if (!step || !step->closeable) return false;
      break;
    case Kind::BubbleDisappear:
      if (!step || !step->disappearing) return false;
      break;
    default: return false;
  }
  showStep(stepIndex + 1);
  return true;
}

void BHLevel1TutorialTask::process(const BHTutorialEvent& event) {
  if (advance(event)) return;
  // A pot of another kind than the one the hand points at, bought at the pot step, is seen at the next event.
  if (stepIndex == kBuyPotStep && boughtAPot()) {
    showStep(kBuyPotStep);
    return;
  }
  if (event.kind == Kind::ScrollChanged) {
    followScroll(event);
    return;
  }
  struct Move {
    Kind event;
    uint32_t at;
    int64_t to;  // -1: the next step
  };
  // The lesson's other events, by the step they move on from.
  static constexpr std::array kMoves{
      Move{Kind::PlantWatered, stepSet({13, 14}), -1},
      Move{Kind::MaxWater, stepSet({15}), 16},
      // A fertiliser given before the steps that ask for it (the pot filled at the first pour offers them at once).
      Move{Kind::SelectedFertilizer, stepSet({14, 15, 16}), 17},
      Move{Kind::PlantSeeded, stepSet({12}), 13},
      Move{Kind::PotOnScreen, stepSet({9}), 10},
      Move{Kind::BushWeedBought, stepSet({10, 11}), 12},
      Move{Kind::PlasticPotBought, stepSet({18, 19, 20}), 21},
      Move{Kind::PlantHarvested, stepSet({23}), 24},
      Move{Kind::BlackboardPopupClose, stepSet({18, 21, 22}), -1},
  };
  switch (event.kind) {
    case Kind::BubbleClose: hideBubble(); return;
    case Kind::ConnectFacebook: finish(); return;
    // The tapped pot offers its seeds: the bubble that asked for the tap asks for the choice, a step ahead of the
    // player no longer.
    case Kind::SeedsOffered:
      if (stepIndex == 12) show(pickSeedBubble);
      return;
    default: break;
  }
  for (const Move& move : kMoves) {
    if (move.event == event.kind && stepIn(stepIndex, move.at)) {
      showStep(move.to < 0 ? stepIndex + 1 : move.to);
      return;
    }
  }
}

void BHLevel1TutorialTask::followScroll(const BHTutorialEvent& event) {
  // Only while the client the step called stands at the door: after him, "someone else at the door" would send the
  // player to an empty one.
  const Level1Step* step = level1Step(stepIndex);
  if (!step || step->effect != Effect::Summon || !atTheWeedRoomDoor(step->client)) return;
  const double fromDoor = event.maxPx - event.currentPos;
  if (fromDoor < kLevel1DoorInView && hiddenBubble) {
    show(hiddenBubble);
    hiddenBubble.reset();
  } else if (fromDoor > kLevel1DoorInView) {
    bringUp(doorOffScreenBubble, hiddenBubble);
  }
}
