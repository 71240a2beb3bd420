// Game Center's own leaderboards and achievements screen, drawn the way the phone's system screens look: a
// plain light page with a title bar, two tabs and a list of white rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Strings.h"
#include "platform/draw/Font.h"
#include "platform/services/GameCenter.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"

namespace plat {

namespace {

constexpr double kStatusBar = 20, kBarHeight = 44, kTabsHeight = 32, kRowHeight = 64, kMargin = 16;
constexpr double kValueWidth = 150, kMaxContentWidth = 600, kDoneWidth = 72;
const Color kPage = Color::rgb255(242, 242, 247), kInk = Color::rgb255(28, 28, 30),
            kGrey = Color::rgb255(110, 110, 115);
const Color kTint = Color::rgb255(0, 122, 255), kTabOff = Color::rgb255(227, 227, 232);

// The title the game's Game Center configuration gives the leaderboard or achievement, else its id.
std::string gameCenterTitle(const std::string& id) { return Localizer::shared().text(id, "gamecenter", id); }

// "1,234,567": scores read as the phone shows them.
std::string grouped(int64_t value) {
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::shared_ptr<Label> label(const Rect& frame, std::string text, Font font, Color color, std::string id) {
  auto l = std::make_shared<Label>(frame);
  l->setText(std::move(text));
  l->setFont(font);
  l->setTextColor(color);
  l->setAdjustsFontSizeToFitWidth(true);
  l->setMinimumScaleFactor(0.5);
  l->setAccessibilityId(std::move(id));
  return l;
}

}  // namespace

GameCenterScreen::GameCenterScreen(Page page) : page_(page) { setModalStyle(ModalStyle::FullScreen); }

void GameCenterScreen::loadView() {
  const Rect bounds = Screen::main().bounds;
  const double width = bounds.size.width;
  auto root = std::make_shared<View>(bounds);
  root->setBackgroundColor(kPage);
  root->setAccessibilityId("gamecenter.screen");

  // Centred between Done and the same room on the left.
  const double titleInset = kDoneWidth + kMargin;
  auto title = label({{titleInset, kStatusBar}, {width - 2 * titleInset, kBarHeight}}, "Game Center",
                     Font::system(17, true), kInk, "gamecenter.title");
  title->setAlignment(TextAlignment::Center);
  root->addSubview(title);
  auto done = std::make_shared<Button>(Rect{{width - kDoneWidth - 8, kStatusBar}, {kDoneWidth, kBarHeight}});
  done->setTitle("Done");
  done->setTitleColor(kTint);
  done->setAccessibilityId("gamecenter.done");
  done->addAction(this, "done", ControlEvent::TouchUpInside, [this](Control&) { dismiss(true); });
  root->addSubview(done);

  const double contentWidth = std::min(width, kMaxContentWidth);
  const double left = (width - contentWidth) / 2;
  double y = kStatusBar + kBarHeight;
  auto player = label({{left + kMargin, y}, {contentWidth - 2 * kMargin, 20}}, GameCenter::shared().localPlayer().alias,
                      Font::system(13), kGrey, "gamecenter.player");
  player->setAlignment(TextAlignment::Center);
  root->addSubview(player);
  y += 28;
  const double tabWidth = (contentWidth - 2 * kMargin) / 2;
  auto tab = [&](double x, std::string text, std::string id, Page page) {
    auto button = std::make_shared<Button>(Rect{{x, y}, {tabWidth, kTabsHeight}});
    button->setTitle(std::move(text));
    button->setAccessibilityId(std::move(id));
    button->addAction(this, "tab", ControlEvent::TouchUpInside, [this, page](Control&) { showPage(page); });
    root->addSubview(button);
    return button;
  };
  leaderboardsTab_ = tab(left + kMargin, "Leaderboards", "gamecenter.leaderboards", Page::Leaderboards);
  achievementsTab_ = tab(left + kMargin + tabWidth, "Achievements", "gamecenter.achievements", Page::Achievements);
  y += kTabsHeight + 12;

  list_ = std::make_shared<ScrollView>(Rect{{left, y}, {contentWidth, bounds.size.height - y}});
  list_->setAlwaysBounceVertical(true);
  list_->setAccessibilityId("gamecenter.list");
  root->addSubview(list_);
  setView(root);
  showPage(page_);
}

void GameCenterScreen::showPage(Page page) {
  page_ = page;
  if (!list_) return;
  for (auto [button, shown] :
       {std::pair{leaderboardsTab_, Page::Leaderboards}, std::pair{achievementsTab_, Page::Achievements}}) {
    const bool selected = page_ == shown;
    button->setBackgroundColor(selected ? Color::white() : kTabOff);
    button->setTitleColor(selected ? kInk : kGrey);
    button->setUserInteractionEnabled(!selected);
  }
  fillList();
}

void GameCenterScreen::fillList() {
  for (auto row : std::vector<ViewPtr>(list_->subviews())) row->removeFromSuperview();
  const double width = list_->bounds().size.width;
  const double lineWidth = width - 3 * kMargin - kValueWidth;
  double y = 0;
  // One white row: the title across it, under it a detail line (or a progress bar) and the value on the right.
  auto addRow = [&](const std::string& id, const std::string& detail, const std::string& value,
                    std::optional<double> progress) {
    auto row = std::make_shared<View>(Rect{{0, y}, {width, kRowHeight}});
    row->setBackgroundColor(Color::white());
    row->addSubview(label({{kMargin, 8}, {width - 2 * kMargin, 24}}, gameCenterTitle(id), Font::system(16, true), kInk,
                          "gamecenter.title." + id));
    if (progress) {
      auto bar = std::make_shared<ProgressView>(Rect{{kMargin, 44}, {lineWidth, 6}});
      bar->setProgress(static_cast<float>(*progress / 100));
      bar->setProgressTint(kTint);
      bar->setAccessibilityId("gamecenter.progress." + id);
      row->addSubview(bar);
    } else {
      row->addSubview(
          label({{kMargin, 36}, {lineWidth, 20}}, detail, Font::system(13), kGrey, "gamecenter.detail." + id));
    }
    auto shown = label({{width - kMargin - kValueWidth, 33}, {kValueWidth, 26}}, value, Font::system(17, true), kInk,
                       "gamecenter.value." + id);
    shown->setAlignment(TextAlignment::Right);
    row->addSubview(shown);
    list_->addSubview(row);
    y += kRowHeight + 1;  // a hairline of the page between rows
  };

  const auto& gameCenter = GameCenter::shared();
  if (page_ == Page::Leaderboards) {
    for (const auto& standing : gameCenter.standings()) {
      if (standing.local) {
        addRow(standing.board,
               "Rank " + std::to_string(standing.local->rank) + " of " + std::to_string(standing.players),
               grouped(standing.local->score), std::nullopt);
      } else {
        addRow(standing.board, "No score yet", "", std::nullopt);
      }
    }
  } else {
    auto achievements = gameCenter.achievements();
    std::ranges::stable_sort(achievements, {}, [](const auto& a) { return gameCenterTitle(a.first); });
    for (const auto& [id, percent] : achievements) {
      addRow(id, "", percent >= 100 ? "Completed" : std::to_string(static_cast<int>(std::floor(percent))) + "%",
             percent);
    }
  }
  if (y == 0) {
    auto none = label({{kMargin, 24}, {width - 2 * kMargin, 24}},
                      page_ == Page::Leaderboards ? "No leaderboards yet" : "No achievements yet", Font::system(15),
                      kGrey, "gamecenter.empty");
    none->setAlignment(TextAlignment::Center);
    list_->addSubview(none);
  }
  list_->setContentSize({width, y});
  list_->setContentOffset({0, 0});
}

}  // namespace plat
