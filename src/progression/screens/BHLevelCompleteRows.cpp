// What the new level opens up: the clients that start coming, the items that clients start selling (computed
// off the main thread), or for the top levels their title.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "catalogue/BHClientDeals.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "progression/BHLevelCompleteViewController.h"

namespace {

// The rows fill outwards from the first cell: right, left, twice as far right, twice as far left ...
double spreadX(double x0, double step, size_t index) {
  if (index == 0) return x0;
  const double k = static_cast<double>((index + 1) / 2);
  return index % 2 == 1 ? x0 + k * step : x0 - k * step;
}

bool levelCompleteRowsIsPad() { return plat::Device::current().idiom != plat::Idiom::Phone; }

}  // namespace

void BHLevelCompleteViewController::showNewCustomers() {
  if (!level) return;
  std::vector<BHClient> clients;
  // Clients without an arrival level of their own stand at Tutorial; none of them is new at any level.
  if (*level != BHLevel::Tutorial) {
    for (BHClient client : allClients()) {
      if (::level(client) == *level) clients.push_back(client);
    }
  }
  newCustomersMainView->setHidden(clients.empty());
  if (clients.empty()) {
    const plat::Size block = newCustomersMainView->frame().size;
    newCustomersMainTopConstraint->setConstant(-(levelCompleteRowsIsPad() ? block.width : block.height));
    return;
  }

  const double f = BHUIConfig::iPadFactor();
  const double h = newCustomersContainerView->frame().size.height;
  const double s = std::min(h, std::ceil(MaxIconSize * f));
  const double g = std::ceil(10 * f);
  const double W = newItemsContainerView->frame().size.width;
  double x0 = W * 0.5 - (g * 0.5 + s) * 0.5;
  if (clients.size() % 2 == 0) x0 -= g * 0.5 + s * 0.5;

  for (size_t i = 0; i < clients.size(); ++i) {
    const BHClient client = clients[i];
    auto cell = std::make_shared<plat::View>(plat::Rect{{spreadX(x0, g + s, i), 0}, {s, s}});
    cell->setAccessibilityId("levelcomplete.customer." + std::string(rawValue(client)));
    auto portrait = std::make_shared<plat::ImageView>(plat::Rect{{5, 0}, {s - 10, s - 10}});
    portrait->setImage(image(client));
    portrait->setContentMode(plat::ContentMode::AspectFit);
    cell->addSubview(portrait);
    auto name = std::make_shared<BHOutlineLabel>();
    name->setFrame({{-5, s - 10}, {s + 10, 15}});
    name->setTag(2);
    name->setFont(BHConfig::blackFont12());
    name->setTextColor(BHConfig::white());
    name->setAlignment(plat::TextAlignment::Center);
    const auto names = displayNames(client);
    name->setText(names.empty() ? std::string() : std::string(names.front()));
    cell->addSubview(name);
    newCustomersContainerView->addSubview(cell);
  }
}

std::map<BHItem, BHClient> BHLevelCompleteViewController::newItemsForLevel(BHLevel level) {
  std::map<BHItem, BHClient> items;
  for (BHClient client : allClients()) {
    if (auto offer = itemOffer(client); offer && offer->level == level) items[offer->item] = client;
    if (auto offer = secondItemOffer(client); offer && offer->level == level) items[offer->item] = client;
  }
  return items;
}

void BHLevelCompleteViewController::loadNewItems() {
  // The level is read here rather than on the worker, which touches neither the screen nor the profile.
  const BHLevel reached = level.value_or(BHProfile::user()->level());
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  plat::dispatch::background(
      [weak, reached] {
        auto items = newItemsForLevel(reached);
        while (items.size() > 3) items.erase(items.begin());
        plat::dispatch::main([weak, items = std::move(items)] {
          auto screen = std::static_pointer_cast<BHLevelCompleteViewController>(weak.lock());
          if (!screen || screen->gone_) return;
          if (items.empty()) {
            screen->newItemsMainView->setHidden(true);
          } else {
            screen->showNewItems(items);
          }
        });
      },
      plat::dispatch::Qos::Background);
}

void BHLevelCompleteViewController::showNewItems(const std::map<BHItem, BHClient>& items) {
  newItemsContainerView->setHidden(false);
  newItemsMainView->setHidden(false);
  const double f = BHUIConfig::iPadFactor();
  const double h = newItemsContainerView->frame().size.height;
  const double s = std::min(h, MaxIconSize * f);
  const double b = std::ceil(40 * f);
  const double W = newItemsContainerView->frame().size.width;
  const double c = s + b * 0.5;
  double x0 = W * 0.5 - (s * 0.5 + 2.5);
  if (items.size() % 2 == 0) x0 -= (b + s) * 0.5;

  size_t i = 0;
  for (const auto& [item, client] : items) {
    auto cell = std::make_shared<plat::View>(plat::Rect{{spreadX(x0, c + 5, i++), 0}, {c, c}});
    const std::string key(rawValue(item));
    cell->setAccessibilityId("levelcomplete.item." + key);
    auto picture = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {s + b / 3, s + b / 3}});
    picture->setImage(plat::Image::namedOrPlaceholder("btn_" + key, picture->bounds().size));
    picture->setContentMode(plat::ContentMode::AspectFit);
    cell->addSubview(picture);
    auto badge = std::make_shared<plat::ImageView>(plat::Rect{{s - b * 0.5, s - b * 0.5}, {b, b}});
    badge->setAccessibilityId("levelcomplete.item." + key + ".seller." + std::string(rawValue(client)));
    badge->setBackgroundColor(plat::Color::white());
    badge->setImage(image(client));
    badge->setClipsToBounds(true);
    badge->layer().setCornerRadius(b * 0.5);
    badge->setContentMode(plat::ContentMode::AspectFit);
    cell->addSubview(badge);
    newItemsContainerView->addSubview(cell);
  }
}

std::string BHLevelCompleteViewController::heroTitle(BHLevel level) {
  std::string text = displayName(level);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  for (size_t at = text.find("weed"); at != std::string::npos; at = text.find("weed", at)) text.erase(at, 4);
  bool wordStart = true;
  for (char& c : text) {
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (wordStart && !space) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    wordStart = space;
  }
  return text;
}

void BHLevelCompleteViewController::showHeroLevel() {
  heroLevelView->setHidden(true);
  if (!level || !isTopTitle(*level)) return;
  heroLevelView->setHidden(false);
  newItemsMainView->setHidden(true);
  newCustomersMainView->setHidden(true);
  heroLevelImageView->setImage(plat::Image::namedOrPlaceholder(xpIconName(*level), heroLevelImageView->bounds().size));
  heroLevelLabel->setText(heroTitle(*level));
}
