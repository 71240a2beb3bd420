#include "progression/BHComicsViewController.h"

#include <algorithm>
#include <cmath>

#include "app/BHShowRoom.h"
#include "app/GamePause.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHRoom.h"
#include "common/Helpers.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Text.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "progression/BHShowComics.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHAddValuesAnimator.h"
#include "ui/BHButton.h"

namespace {

constexpr char kTapPattern[] = "tap_pattern";
constexpr char kBackgroundImage[] = "comics_background";
constexpr double kNextButtonHeight = 40;
constexpr double kNextButtonFontSize = 15;
constexpr double kComicsBottomMargin = 16;

// Step sounds that wait for the picture they belong to.
double soundDelay(std::string_view sound) {
  if (sound == "door_open") return 1.0;
  if (sound == "olivia_comics_1" || sound == "olivia_comics_2") return 0.5;
  return 0;
}

// The room a room-opening comic leads to.
std::optional<BHRoom> openedRoom(BHComicsName name) {
  switch (name) {
    case BHComicsName::OpenRoom: return BHRoom::Locker;
    case BHComicsName::OpenBackyard: return BHRoom::Backyard;
    case BHComicsName::openRV: return BHRoom::RV;
    case BHComicsName::spaceship: return BHRoom::Spacebar;
    case BHComicsName::basement: return BHRoom::Basement;
    default: return std::nullopt;
  }
}

bool vinylLoaded() {
  const auto& player = BHSoundManager::shared().vinylPlayer;
  return player && player->vinyl.has_value();
}

void comicsSetX(plat::View& view, double x) {
  plat::Rect frame = view.frame();
  frame.origin.x = x;
  view.setFrame(frame);
}

plat::AnimOptions options(double duration, plat::Curve curve) {
  plat::AnimOptions result;
  result.duration = duration;
  result.curve = curve;
  return result;
}

}  // namespace

std::shared_ptr<BHComicsViewController> BHComicsViewController::self() {
  return std::static_pointer_cast<BHComicsViewController>(shared_from_this());
}

plat::ImagePtr BHComicsViewController::pageImage(const std::string& name, plat::Size missingSize) {
  return plat::Image::namedOrPlaceholder(name, missingSize);
}

plat::Rect BHComicsViewController::stripFrame() const {
  const plat::Size main = mainContainer ? mainContainer->bounds().size : plat::Size{0, 0};
  // Centred across the screen: the strip keeps as much room on its right as on its left.
  return plat::Rect({kContainerShrink / 2, kPanelInset},
                    {main.width - kContainerShrink, main.height - kContainerShrink});
}

void BHComicsViewController::takeComic(const BHNotificationShowComics& comic) {
  loss = comic.loss;
  comics = BHComics::named(comic.name);
}

// ---- the screen ------------------------------------------------------------------------------------------------

void BHComicsViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("comics.screen");
  root->setBackgroundColor(plat::Color::rgb255(24, 22, 30));

  backgroundImageView = std::make_shared<plat::ImageView>(bounds);
  backgroundImageView->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  backgroundImageView->setImage(plat::Image::named(kBackgroundImage));
  root->addSubview(backgroundImageView);

  mainContainer = std::make_shared<plat::View>();
  mainContainer->setAccessibilityId("comics.main");
  mainContainer->setFrame(
      plat::Rect({0, kTitleMargin}, {bounds.size.width, bounds.size.height - 2.5 * kTitleMargin - kNextButtonHeight}));
  mainContainer->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  root->addSubview(mainContainer);

  imagesContainer = std::make_shared<plat::View>(mainContainer->bounds());
  imagesContainer->setAccessibilityId("comics.images");
  imagesContainer->setConstraintsDriveFrame(true);
  mainContainer->addSubview(imagesContainer);
  using plat::Attr;
  containerOffsetConstraints = {
      plat::Constraint::make(*imagesContainer, Attr::Left, mainContainer.get(), Attr::Left),
      plat::Constraint::make(*mainContainer, Attr::Right, imagesContainer.get(), Attr::Right)};
  plat::Constraint::make(*imagesContainer, Attr::Top, mainContainer.get(), Attr::Top);
  plat::Constraint::make(*imagesContainer, Attr::Bottom, mainContainer.get(), Attr::Bottom);

  nextButton = std::make_shared<BHButton>();
  nextButton->setAccessibilityId("comics.next");
  nextButton->setType("green");
  nextButton->setFontSize(kNextButtonFontSize);
  nextButton->setConstraintsDriveFrame(true);
  root->addSubview(nextButton);
  plat::Constraint::make(*nextButton, Attr::CenterX, root.get(), Attr::CenterX);
  plat::Constraint::make(*nextButton, Attr::Bottom, root.get(), Attr::Bottom, 1, -kComicsBottomMargin);
  nextButtonWidthConstraint = plat::Constraint::make(*nextButton, Attr::Width, nullptr, Attr::None, 1, 100);
  nextButtonHeightConstraint =
      plat::Constraint::make(*nextButton, Attr::Height, nullptr, Attr::None, 1, kNextButtonHeight);
  nextButton->addAction(this, "next", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { nextAction(); });

  skipButton = std::make_shared<plat::Button>(plat::Rect({bounds.size.width - 90, 8}, {80, 28}));
  skipButton->setAccessibilityId("comics.skip");
  skipButton->setAutoresizing(plat::autoresize::FlexibleLeftMargin);
  skipButton->setTitle(plat::Localizer::shared().text("comics_skip_button"));
  skipButton->setTitleColor(plat::Color::white());
  skipButton->setBackgroundColor(plat::Color::black(0.4));
  skipButton->layer().setCornerRadius(6);
  skipButton->addAction(this, "skip", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { skipAction(); });
  root->addSubview(skipButton);
  setView(root);
}

void BHComicsViewController::viewDidLoad() {
  if (nextButton) nextButton->setHidden(true);
  if (backgroundImageView && backgroundImageView->image()) {
    backgroundImageView->setImage(backgroundImageView->image()->resizable({}, plat::ResizeMode::Tile));
  }
  if (nextButtonHeightConstraint) {
    nextButtonHeightConstraint->setConstant(nextButtonHeightConstraint->constant() * BHUIConfig::widthScale());
  }
}

void BHComicsViewController::viewWillAppear(bool) {
  if (comics && comics->music) {
    auto& sound = BHSoundManager::shared();
    sound.pauseVinyl();
    if (!name(*comics->music).empty()) sound.playBackgroundMusic(*comics->music, 0);
  }
  if (comics && comics->type == BHComicsType::Complex && imagesContainer) {
    imagesContainer->setBackgroundColor(plat::Color::black());
  }
  pauseGameTimers();
}

void BHComicsViewController::viewDidAppear(bool) {
  if (comics && currentStep < static_cast<int>(comics->steps.size())) showStep(currentStep);
}

void BHComicsViewController::nextAction() {
  ++currentStep;
  BHHapticManager::shared().playHaptic(kTapPattern);
  if (comics && currentStep < static_cast<int>(comics->steps.size())) {
    showStep(currentStep);
  } else {
    finish();
  }
}

void BHComicsViewController::skipAction() {
  BHHapticManager::shared().playHaptic(kTapPattern);
  finish();
}

// ---- steps -----------------------------------------------------------------------------------------------------

void BHComicsViewController::showStep(int index) {
  if (!comics || index < 0 || index >= static_cast<int>(comics->steps.size())) return;
  const BHComicsStep& step = comics->steps[static_cast<size_t>(index)];
  if (step.sound && *step.sound != BHSound::None) {
    const BHSound sound = *step.sound;
    if (const double delay = soundDelay(name(sound)); delay > 0) {
      runAfterDelay([sound] { BHSoundManager::shared().play(sound); }, delay);
    } else {
      BHSoundManager::shared().play(sound);
    }
  }
  setNextButtonTitle(comics->nextButtonTitle(static_cast<size_t>(index)));
  if (comics->type == BHComicsType::Complex) {
    std::vector<plat::ImagePtr> images;
    // A missing panel is a card as big as the strip: a wider one would scroll its name out of sight.
    const plat::Size strip = stripFrame().size;
    for (const auto& half : step.halfSteps) images.push_back(pageImage(half.imageName, strip));
    showComplexStep(std::move(images));
  } else {
    showSimpleStep();
  }
}

void BHComicsViewController::setNextButtonTitle(const std::string& title) {
  if (nextButton) {
    nextButton->setText(title);
    nextButton->setNeedsDisplay();
  }
  plat::TextAttributes attributes;
  attributes.font = nextButton ? nextButton->textFont : BHConfig::blackFont15();
  const double measured =
      plat::boundingRect(plat::AttributedString(title, attributes), {INFINITY, INFINITY}).size.width;
  const double width = std::ceil(measured + kTitleMargin);
  if (!nextButton) return;
  nextButton->baseWidth = width;
  if (nextButtonWidthConstraint) nextButtonWidthConstraint->setConstant(std::ceil(width * BHUIConfig::widthScale()));
  nextButton->setHidden(true);
}

void BHComicsViewController::showNextButton() {
  if (!nextButton) return;
  nextButton->setAlpha(0);
  nextButton->setHidden(false);
  auto button = nextButton;
  plat::anim::animate(options(kSlideSeconds, plat::Curve::EaseInOut), [button] { button->setAlpha(1); });
}

void BHComicsViewController::showSimpleStep() {
  const auto& halfSteps = comics->steps[static_cast<size_t>(currentStep)].halfSteps;
  const size_t n = halfSteps.size();
  if (n == 0) {
    showNextButton();
    return;
  }
  std::vector<plat::Size> sizes;
  for (const auto& half : halfSteps) sizes.push_back(pageImage(half.imageName)->size());
  const double screenWidth = view().bounds().size.width;
  const int c = std::max(1, columns);
  double widest = 0;
  for (const auto& size : sizes) widest = std::max(widest, size.width);
  const double hm = mainContainer ? mainContainer->bounds().size.height : 0;

  const double denominator = kImageGap * (c - 1) + widest * c;
  const double gap = denominator > 0 ? std::floor(kImageGap * (screenWidth - kSideMargin) / denominator) : 0;
  for (const auto& constraint : containerOffsetConstraints) constraint->setConstant(gap);
  const double usable = screenWidth - 2 * gap;
  const double columnWidth = (usable - (c - 1) * gap) / c;
  double stack = 0;
  for (const auto& size : sizes) stack += columnWidth * size.height / size.width;
  const double free = hm - gap * static_cast<double>(n - 1);
  const double scale = std::clamp(free / stack, 0.0, 1.0);
  const double width = columnWidth * scale;
  const double y = std::floor((free - stack * scale) / 2);
  const double x = std::floor((usable - c * width - (c - 1) * gap) / 2) + (c - 1) * (gap + width) * currentStep;

  if (imagesContainer && !imagesContainer->subviews().empty() && c <= 1) {
    for (const auto& old : imagesContainer->subviews()) {
      std::weak_ptr<plat::View> weakOld = old;
      plat::anim::animate(
          options(kSlideSeconds, plat::Curve::EaseIn),
          [&old, gap] { comicsSetX(*old, -gap - old->frame().size.width); },
          [weakOld](bool) {
            if (auto gone = weakOld.lock()) gone->removeFromSuperview();
          });
    }
  }
  showSimpleImage(0, x, y, gap, usable, width, scale, columnWidth);
}

void BHComicsViewController::showSimpleImage(size_t index, double x, double y, double gap, double usable, double width,
                                             double scale, double columnWidth) {
  if (!comics || currentStep < 0 || currentStep >= static_cast<int>(comics->steps.size())) return;
  const auto& halfSteps = comics->steps[static_cast<size_t>(currentStep)].halfSteps;
  if (index >= halfSteps.size()) return;
  const BHHalfStep& half = halfSteps[index];
  auto image = pageImage(half.imageName);
  const plat::Size size = image->size();
  auto page = std::make_shared<plat::ImageView>(image);
  page->setAccessibilityId("comics.page." + half.imageName);
  page->setFrame(plat::Rect({x, y}, {std::floor(width), std::floor(scale * columnWidth * size.height / size.width)}));
  comicsSetX(*page, index % 2 == 0 ? gap + usable : -gap - page->frame().size.width);
  const double nextY = y + page->frame().size.height + gap;
  if (imagesContainer) imagesContainer->addSubview(page);
  if (half.sound) BHSoundManager::shared().play(*half.sound);
  plat::anim::animate(
      options(kSlideSeconds, plat::Curve::EaseIn), [&page, x] { comicsSetX(*page, x); },
      plat::weakly(self(), [=](BHComicsViewController& vc, bool) {
        const bool more = vc.comics && vc.currentStep < static_cast<int>(vc.comics->steps.size()) &&
                          index + 1 < vc.comics->steps[static_cast<size_t>(vc.currentStep)].halfSteps.size();
        if (!more) {
          vc.showNextButton();
          return;
        }
        std::weak_ptr<BHComicsViewController> weak = vc.self();
        runAfterDelay(
            [=] {
              if (auto screen = weak.lock()) {
                screen->showSimpleImage(index + 1, x, nextY, gap, usable, width, scale, columnWidth);
              }
            },
            kHalfStepPause);
      }));
}

void BHComicsViewController::showComplexStep(std::vector<plat::ImagePtr> images) {
  if (images.empty()) {
    showNextButton();
    return;
  }
  if (!complexContainer) {
    complexContainer = std::make_shared<plat::View>(stripFrame());
    complexContainer->setAccessibilityId("comics.strip");
    complexContainer->setBackgroundColor(plat::Color::clear());
    complexContainer->setClipsToBounds(true);
    if (imagesContainer) imagesContainer->addSubview(complexContainer);
  }
  std::vector<plat::ViewPtr> snapshot = complexContainer->subviews();
  const bool opening = snapshot.empty();
  const double startX = opening ? 0 : snapshot.back()->frame().maxX() + kPanelInset;
  showPanel(std::move(images), 0, startX, std::move(snapshot), opening);
}

void BHComicsViewController::showPanel(std::vector<plat::ImagePtr> images, size_t index, double startX,
                                       std::vector<plat::ViewPtr> snapshot, bool opening) {
  if (index >= images.size()) {
    showNextButton();
    return;
  }
  const double hc = complexContainer->bounds().size.height;
  const plat::Size size = images[index]->size();
  auto panel = std::make_shared<plat::ImageView>(images[index]);
  panel->setAccessibilityId("comics.panel." + images[index]->name());
  panel->setFrame(plat::Rect({startX, 0}, {std::floor(size.width / size.height * hc), hc}));
  const double overflow = panel->frame().maxX() - complexContainer->bounds().size.width;
  const double seconds = overflow / kPanelSpeed;

  // Moves a view left by the overflow at the panels' speed; a move of no length happens at once.
  auto move = [overflow, seconds](const plat::ViewPtr& view, std::function<void(bool)> done) {
    if (seconds <= 0) {
      comicsSetX(*view, view->frame().origin.x - overflow);
      if (done) done(true);
      return;
    }
    plat::anim::animate(
        options(seconds, plat::Curve::Linear),
        [&view, overflow] { comicsSetX(*view, view->frame().origin.x - overflow); }, std::move(done));
  };
  if (!snapshot.empty()) {
    std::weak_ptr<plat::View> last = snapshot.back();
    move(snapshot.back(), [last](bool) {
      if (auto gone = last.lock()) gone->removeFromSuperview();
    });
  }
  complexContainer->addSubview(panel);
  auto next = plat::weakly(
      self(), [=](BHComicsViewController& vc, bool) { vc.showPanel(images, index + 1, startX, snapshot, opening); });
  if (opening) {
    panel->setAlpha(0);
    plat::anim::animate(
        options(kSlideSeconds, plat::Curve::EaseInOut), [&panel] { panel->setAlpha(1); },
        // The panel's own animation holds this completion: it must not hold the panel.
        [weakPanel = std::weak_ptr<plat::View>(panel), move, next](bool) {
          if (auto shown = weakPanel.lock()) move(shown, next);
        });
  } else {
    move(panel, next);
  }
}

// ---- the end ---------------------------------------------------------------------------------------------------

BHSound BHComicsViewController::roomMusic() { return BHSoundManager::roomMusic(BHProfile::user()->currentRoom()); }

void BHComicsViewController::finish() {
  auto screen = self();
  auto& sound = BHSoundManager::shared();
  if (fromComicsList) {
    // Back to the comics list, which stays over the pause screen: the rooms come back when those close.
    dismissToRooms(*this);
    if (comics && comics->music && !name(*comics->music).empty() && !vinylLoaded()) {
      sound.playBackgroundMusic(roomMusic(), -1);
      if (sound.backgroundPlayer) sound.backgroundPlayer->pause();
    }
    return;
  }
  auto user = BHProfile::user();
  if (user->newGame()) user->setNewGame(false);
  if (comics && !comics->steps.empty() && comics->steps.back().valueText) {
    const BHComicsStep& last = comics->steps.back();
    if (!loss) {
      // Dismissal drops the presented screen: the completion keeps it until it has run.
      dismiss(true, [screen] { screen->returnToRoom(); });
      return;
    }
    const std::string format = plat::Localizer::shared().text(*last.valueText);
    BHAddValuesAnimator::animateText(fillingPlaceholders(format, {plat::Value(*loss)}), last.valueTextColor,
                                     BHConfig::blackFont18());
  }
  dismiss(true, [screen] { screen->continueAfterComics(); });
  resumeGameTimers();
}

void BHComicsViewController::returnToRoom() {
  showRoom();
  if (comics && comics->music) {
    auto& sound = BHSoundManager::shared();
    if (vinylLoaded()) {
      sound.resumeVinyl();
    } else {
      sound.playBackgroundMusic(roomMusic(), -1);
    }
  }
  resumeGameTimers();
}

void BHComicsViewController::continueAfterComics() {
  showRoom();
  plat::Window* window = plat::Window::key();
  auto* root = window ? dynamic_cast<plat::NavigationController*>(window->rootViewController().get()) : nullptr;
  if (!root || root->presented()) return;
  auto user = BHProfile::user();
  if (!user->tasksContainer->completedTutorialTasks.count(BHTutorialTaskType::Welcome)) {
    sendTutorialEvent(BHTutorialEvent::Kind::GameStarted);
    sendTutorialEvent(BHTutorialEvent::scrollChanged(0, 0, 0));
    return;
  }
  if (!comics) return;
  if (comics->name == BHComicsName::Bandits && user->items().count(BHItem::Safe)) {
    sendTutorialEvent(BHTutorialEvent::Kind::UnsuccessfulRobbery);
    return;
  }
  if (auto room = openedRoom(comics->name)) BHProfile::current()->setCurrentRoom(*room, false, std::nullopt);
}
