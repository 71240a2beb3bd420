#include "tasks/BHBlackboardView.h"

#include <cmath>
#include <string>

#include "app/BHAppWindow.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Label.h"
#include "profile/BHProfile.h"
#include "profile/BHProfileTaskPlayer.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace {

constexpr plat::Size kBulletSize{4, 5};
// Between the bullet and the text.
constexpr double kBulletGap = 10;
constexpr double kBoardFrameWidth = 4;

const plat::ImagePtr& bulletPicture() {
  static const plat::ImagePtr picture = plat::Image::namedOrPlaceholder("tasks_dot_bg", kBulletSize);
  return picture;
}

const plat::Font& baseFont() { return font(BHFont::Crayon, 10); }

std::string localized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

}  // namespace

BHBlackboardView::BHBlackboardView(const plat::Rect& frame) : plat::View(frame) {}

std::shared_ptr<BHBlackboardView> BHBlackboardView::make(const plat::Rect& frame) {
  auto board = std::make_shared<BHBlackboardView>(frame);
  const double w = frame.size.width, h = frame.size.height;
  board->setBackgroundColor(plat::Color::rgb255(38, 58, 44));
  board->layer().setCornerRadius(6);
  board->layer().setBorderWidth(kBoardFrameWidth);
  board->layer().setBorderColor(plat::Color::rgb255(120, 82, 48));
  board->setAccessibilityId("blackboard");

  const plat::Size titleSize{w * 0.42, h * 0.16};
  auto title = std::make_shared<plat::ImageView>(plat::Rect{{(w - titleSize.width) / 2, h * 0.05}, titleSize});
  title->setImage(plat::Image::namedOrPlaceholder("tasks_title", titleSize));
  title->setContentMode(plat::ContentMode::AspectFit);
  title->setAccessibilityId(kTitleId);
  board->addSubview(title);
  board->titleImageView = title;

  auto rows = std::make_shared<plat::View>(plat::Rect{{w * 0.07, h * 0.26}, {w * 0.86, h * 0.68}});
  rows->setClipsToBounds(true);
  rows->setAccessibilityId(kTaskListId);
  board->addSubview(rows);
  board->taskListView = rows;

  const double side = h * 0.16;
  // In the top left corner: the pop-up's close button stands on the top right one.
  auto refresh = std::make_shared<plat::Button>(plat::Rect{{h * 0.05, h * 0.05}, {side, side}});
  // No art ships: a chalk arrow going round.
  refresh->setTitle("\u21BB");
  refresh->setTitleColor(plat::Color::white());
  // Sized to the small button: the default size was taller than the button and cut the arrow off.
  refresh->titleLabel().setFont(plat::Font::system(std::floor(side * 0.6)));
  refresh->setAccessibilityLabel("Refresh");
  refresh->setAccessibilityId(kRefreshId);
  board->addSubview(refresh);
  board->refreshButton = refresh;
  return board;
}

void BHBlackboardView::reloadTasks() {
  auto rows = taskListView.lock();
  if (!rows) return;
  const plat::Size size = bounds().size;
  const plat::Font rowFont = baseFont().withSize(std::round(size.width / kDesignWidth * 10));

  if (auto button = refreshButton.lock()) {
    const bool own = BHProfile::isUserShown();
    button->setHidden(!own || rawValue(BHProfile::user()->level()) < refreshButtonAppearanceLevel);
    if (refreshButtonAppearanceLevel > 1) {
      // One registration per board: connecting again at every reload replaces it.
      button->addAction(this, "refreshTasks", plat::ControlEvent::TouchUpInside,
                        [this](plat::Control&) { refreshTasksAction(); });
    }
  }

  while (!rows->subviews().empty()) rows->subviews().back()->removeFromSuperview();
  const BHProfileTaskPlayer player;
  const double textWidth = rows->bounds().size.width - kBulletSize.width - kBulletGap;
  const double rowGap = std::ceil(size.height / kDesignHeight * 10);
  double y = 0;
  for (size_t i = 0; i < tasks.size(); ++i) {
    const auto& task = tasks[i];
    auto bullet = std::make_shared<plat::ImageView>(bulletPicture());
    bullet->setFrame({{0, 0}, kBulletSize});
    rows->addSubview(bullet);

    plat::TextAttributes attributes{.font = rowFont, .foreground = plat::Color::white()};
    if (task->completed) attributes.strikethrough = true;
    const plat::AttributedString text(task->boardText(player) + " +" + std::to_string(task->xp) + "xp", attributes);
    auto label = std::make_shared<plat::Label>();
    label->setFont(rowFont);
    label->setNumberOfLines(0);
    label->setTextColor(plat::Color::white());
    label->setAttributedText(text);
    label->setAccessibilityId("blackboard.row." + std::to_string(i));
    const plat::Rect measured = plat::boundingRect(text, {textWidth, INFINITY});
    label->setFrame(
        {{kBulletSize.width + kBulletGap, y}, {std::ceil(measured.size.width), std::ceil(measured.size.height)}});
    rows->addSubview(label);
    bullet->setCenter({kBulletSize.width / 2, label->center().y});
    y += rowGap + label->frame().size.height;
  }
}

void BHBlackboardView::refreshVisibility() {
  if (!taskListView.lock()) return;
  const bool shown = BHTutorialManager::shared().visibility.tasks;
  if (auto title = titleImageView.lock()) title->setHidden(!shown);
  taskListView.lock()->setHidden(!shown);
}

void BHBlackboardView::layoutSubviews() {
  plat::View::layoutSubviews();
  reloadTasks();
  refreshVisibility();
}

void BHBlackboardView::refreshTasksAction() {
  BHProfile::user()->completeTutorialTask(BHTutorialTaskType::RefreshInfo);
  const auto window = BHAppWindow::shared().window();
  if (!window) return;
  const std::string refresh = localized("refresh_button");
  auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
      .title = localized("refresh_tasks_title"),
      .images = std::vector<plat::ImagePtr>{nullptr},
      .message = localized("refresh_tasks_message"),
      .buttonTitles = std::vector<std::string>{localized("cancel_button"), refresh},
      .frame = window->bounds(),
      .buttonEventHandler =
          [refresh](int64_t index, BHAlertView& shown) {
            const auto& titles = shown.buttonTitles;
            if (index < 0 || static_cast<size_t>(index) >= titles.size() || titles[index] != refresh) return;
            auto& manager = BHTasksManager::shared();
            manager.currentTasks().refresh();
            manager.tasksSubject.send(true);
          },
      .closable = true});
  alert->show();
}
