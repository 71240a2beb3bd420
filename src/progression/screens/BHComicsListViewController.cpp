#include "progression/BHComicsListViewController.h"

#include <string>

#include "app/UIImage.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHSegue.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "progression/BHComicsViewController.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr int kColumns = 3;
constexpr plat::Size kButtonSize{96, 72};
constexpr double kComicsListGap = 12;
constexpr double kTop = 70;

}  // namespace

void BHComicsListViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("comicsList.screen");
  // Opaque: the list opens over the pause screen, whose menu must not show through the grid.
  root->setBackgroundColor(plat::Color::rgb255(30, 36, 44));

  auto title = std::make_shared<BHOutlineLabel>(plat::Localizer::shared().text("comics_list_title"));
  title->setFrame(plat::Rect({0, 24}, {bounds.size.width, 32}));
  title->setAlignment(plat::TextAlignment::Center);
  title->setTextColor(plat::Color::white());
  root->addSubview(title);

  const double rowWidth = kColumns * kButtonSize.width + (kColumns - 1) * kComicsListGap;
  const double left = (bounds.size.width - rowWidth) / 2;
  for (size_t i = 0; i < kListOrder.size(); ++i) {
    const std::string raw(rawValue(kListOrder[i]));
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    auto button = std::make_shared<plat::Button>(plat::Rect(
        {left + column * (kButtonSize.width + kComicsListGap), kTop + row * (kButtonSize.height + kComicsListGap)},
        kButtonSize));
    button->setAccessibilityId("comicsList.button." + std::to_string(i));
    button->setImage(plat::Image::namedOrPlaceholder("comics_button_" + raw, kButtonSize));
    button->addAction(this, "show", plat::ControlEvent::TouchUpInside,
                      [this](plat::Control& control) { showComicsAction(static_cast<plat::Button&>(control)); });
    root->addSubview(button);
    buttons.push_back(button);
  }

  auto close =
      std::make_shared<plat::Button>(plat::Rect({bounds.size.width / 2 - 60, bounds.size.height - 80}, {120, 44}));
  close->setAccessibilityId("comicsList.close");
  close->setTitle(plat::Localizer::shared().text("ok_button"));
  close->setBackgroundColor(plat::Color::rgb255(60, 160, 60));
  close->layer().setCornerRadius(8);
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { closeAction(); });
  root->addSubview(close);
  setView(root);
}

int BHComicsListViewController::position(const plat::Button& button) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].get() == &button) return static_cast<int>(i);
  }
  return -1;
}

void BHComicsListViewController::viewDidLoad() {
  auto user = BHProfile::user();
  for (const auto& button : buttons) {
    const int at = position(*button);
    if (at >= 0 && at < static_cast<int>(kListOrder.size()) && user->isComicAvailable(kListOrder[at])) continue;
    auto grey = UIImage::saturated(button->image(plat::ControlState::Normal));
    button->setImage(grey ? UIImage::maskedWithColor(grey, lockedColor()) : nullptr);
    button->setEnabled(false);
  }
}

void BHComicsListViewController::showComicsAction(plat::Button& sender) {
  const int at = position(sender);
  if (at < 0 || at >= static_cast<int>(kListOrder.size())) return;
  const BHComicsName comic = kListOrder[at];
  if (!BHProfile::user()->isComicAvailable(comic)) return;
  performSegue(rawValue(BHSegue::ComicsFromListSegue), comic);
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHComicsListViewController::closeAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true);
}

void BHComicsListViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  if (segue.identifier() != rawValue(BHSegue::ComicsFromListSegue)) return;
  auto* player = dynamic_cast<BHComicsViewController*>(segue.destination().get());
  const auto* name = segueSender<BHComicsName>(sender);
  if (!player || !name) return;
  player->takeComic({*name});
  player->fromComicsList = true;
  player->transitioningDelegate = comicsTransitioningDelegate;
  player->setModalStyle(plat::ModalStyle::Custom);
}
