#include "app/BHWhatsNewViewController.h"

#include "app/BHPauseViewController.h"
#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHItem.h"
#include "common/Helpers.h"
#include "common/Shared.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

std::optional<std::optional<std::vector<std::string>>>& contentCache() {
  static std::optional<std::optional<std::vector<std::string>>> cache;
  return cache;
}

std::optional<std::vector<std::string>> readContent() {
  auto file = plat::Bundle::main().plist("Whatsnew");
  const plat::Value* rows = file ? file->find("whatsnew_content") : nullptr;
  const auto* list = rows ? rows->getIf<plat::Value::Array>() : nullptr;
  if (!list) return std::nullopt;
  std::vector<std::string> texts;
  for (const auto& row : *list) {
    const auto* text = row.getIf<std::string>();
    if (!text) return std::nullopt;
    texts.push_back(*text);
  }
  return texts;
}

bool isPad() { return plat::Device::current().idiom != plat::Idiom::Phone; }

constexpr double kCellInset = 12;

}  // namespace

BHWhatsNewTableViewCell::BHWhatsNewTableViewCell() : textLbl(std::make_shared<plat::Label>()) {
  textLbl->setNumberOfLines(0);
  textLbl->setLineBreakMode(plat::LineBreak::WordWrap);
  textLbl->setTextColor(plat::Color::white());
  setBackgroundColor(plat::Color::clear());
  addSubview(textLbl);
}

void BHWhatsNewTableViewCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  textLbl->setFrame(bounds().inset({kCellInset / 2, kCellInset, kCellInset / 2, kCellInset}));
}

plat::Size BHWhatsNewTableViewCell::sizeThatFits(plat::Size size) const {
  const plat::Size text = textLbl->sizeThatFits({size.width - 2 * kCellInset, 1e6});
  return {size.width, std::ceil(text.height + kCellInset)};
}

const std::optional<std::vector<std::string>>& BHWhatsNewViewController::whatsNewContent() {
  if (!contentCache()) contentCache() = readContent();
  return *contentCache();
}

void BHWhatsNewViewController::resetContent() { contentCache().reset(); }

namespace {
[[maybe_unused]] const bool contentResetsWithTheGame = game::testing::addReset(&BHWhatsNewViewController::resetContent);
}  // namespace

bool BHWhatsNewViewController::showWhatsNewIfNeeded(plat::ViewController& dashboard) {
  auto& defaults = plat::Defaults::standard();
  const std::string build = BHConfig::buildNumber();
  bool show = false;
  const auto stored = defaults.getObject("version");
  const auto* storedText = stored ? stored->getIf<std::string>() : nullptr;
  if (storedText && !storedText->empty() && *storedText != build) {
    const auto& content = whatsNewContent();
    show = content && !content->empty() && !content->front().empty();
  }
  if (show) ::performSegue(dashboard, BHSegue::WhatsnewSegue);
  defaults.set("version", build);
  return show;
}

void BHWhatsNewViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black(0.6));
  auto panel = std::make_shared<plat::View>(bounds.inset({60, 20, 60, 20}));
  panel->setBackgroundColor(plat::Color::rgb255(40, 70, 50));
  panel->layer().setCornerRadius(12);
  const double pw = panel->bounds().size.width, ph = panel->bounds().size.height;
  titleLabel = std::make_shared<BHOutlineLabel>("What's new");
  titleLabel->setAccessibilityId("whatsnew.title");
  titleLabel->setFrame(plat::Rect({0, 12}, {pw, 30}));
  titleLabel->setAlignment(plat::TextAlignment::Center);
  titleLabel->setTextColor(plat::Color::white());
  version = std::make_shared<BHOutlineLabel>();
  version->setAccessibilityId("whatsnew.version");
  version->setFrame(plat::Rect({0, 42}, {pw, 20}));
  version->setAlignment(plat::TextAlignment::Center);
  version->setTextColor(plat::Color::white());
  tableView = std::make_shared<plat::TableView>(plat::Rect({0, 70}, {pw, ph - 140}));
  tableView->setAccessibilityId("whatsnew.table");
  tableView->setBackgroundColor(plat::Color::clear());
  auto close = std::make_shared<plat::Button>(plat::Rect({pw / 2 - 60, ph - 60}, {120, 44}));
  close->setAccessibilityId("whatsnew.close");
  close->setTitle("OK");
  close->setBackgroundColor(plat::Color::rgb255(60, 160, 60));
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { closeAction(); });
  panel->addSubview(titleLabel);
  panel->addSubview(version);
  panel->addSubview(tableView);
  panel->addSubview(close);
  root->addSubview(panel);
  setView(root);
}

void BHWhatsNewViewController::viewDidLoad() {
  auto self = shared_from_this();
  tableView->dataSource = std::shared_ptr<plat::TableDataSource>(self, static_cast<plat::TableDataSource*>(this));
  tableView->delegate = std::shared_ptr<plat::TableDelegate>(self, static_cast<plat::TableDelegate*>(this));
  tableView->registerCell(kCellId, [] { return std::make_shared<BHWhatsNewTableViewCell>(); });
  version->setText(BHPauseViewController::versionText());
  tableView->setRowHeight(plat::kAutomaticDimension);
  tableView->setEstimatedRowHeight(kEstimatedRowHeight);
  if (const auto& content = whatsNewContent()) {
    dataSource = *content;
    tableView->reloadData();
  }
  titleLabel->setFont(isPad() ? plat::Font::named("DINPro-Black", 22) : BHConfig::blackFont18());
  version->setFont(isPad() ? plat::Font::named("DINPro-Black", 15) : BHConfig::blackFont12());
}

void BHWhatsNewViewController::viewDidAppear(bool) {
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  runAfterDelay(
      [weak] {
        if (auto screen = std::static_pointer_cast<BHWhatsNewViewController>(weak.lock())) {
          screen->tableView->flashScrollIndicators();
        }
      },
      1.0);
  showSpeakersTipIfNeeded();
}

void BHWhatsNewViewController::showSpeakersTipIfNeeded() {
  auto& defaults = plat::Defaults::standard();
  if (defaults.getBool("was_speakers_bubble_shown")) return;
  if (!BHProfile::user()->items().contains(BHItem::Speakers)) return;
  defaults.set("was_speakers_bubble_shown", true);
  sendTutorialEvent(BHTutorialEvent::Kind::SpeakersWhatsNewTip);
}

void BHWhatsNewViewController::closeAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true, [] { showRoom(); });
}

int BHWhatsNewViewController::numberOfRows(plat::TableView&, int) { return static_cast<int>(dataSource.size()); }

std::shared_ptr<plat::TableViewCell> BHWhatsNewViewController::cell(plat::TableView& table, plat::IndexPath path) {
  auto dequeued = table.dequeueCell(kCellId, path);
  auto row = std::dynamic_pointer_cast<BHWhatsNewTableViewCell>(dequeued);
  if (!row || path.item < 0 || path.item >= static_cast<int>(dataSource.size())) {
    return std::make_shared<plat::TableViewCell>();
  }
  row->textLbl->setFont(plat::Font::named("DINPro-Black", isPad() ? 14 : 12));
  row->textLbl->setText(dataSource[path.item]);
  return row;
}
