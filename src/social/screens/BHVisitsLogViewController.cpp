#include "social/BHVisitsLogViewController.h"

#include <algorithm>

#include "app/BHShowRoom.h"
#include "audio/BHSoundManager.h"
#include "backend/BHNetwork.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/view/Screen.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kHeaderHeight = 64;
constexpr double kAvatarSize = 41;
constexpr double kMargin = 10;
constexpr double kTimeWidth = 130;
constexpr double kLogsDelay = 0.1;
constexpr double kNameMinimumScale = 0.6;

std::string localized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

}  // namespace

// ---- cell --------------------------------------------------------------------------------------------------------

BHVisitorCell::BHVisitorCell() {
  setSelectionStyle(SelectionStyle::None);
  friendImage = std::make_shared<BHFriendImage>(plat::Rect{{kMargin, 4}, {kAvatarSize, kAvatarSize}});
  avatarImageView = friendImage->userImageView;
  nameLabel = std::make_shared<plat::Label>();
  nameLabel->setAccessibilityId("visitor.name");
  nameLabel->setFont(BHConfig::blackFont15());
  nameLabel->setTextColor(plat::Color::white());
  // A long name takes a second line, and shrinks a little more when it must.
  nameLabel->setNumberOfLines(2);
  nameLabel->setAdjustsFontSizeToFitWidth(true);
  nameLabel->setMinimumScaleFactor(kNameMinimumScale);
  timeLabel = std::make_shared<plat::Label>();
  timeLabel->setAccessibilityId("visitor.time");
  timeLabel->setFont(BHConfig::blackFont12());
  timeLabel->setTextColor(plat::Color::white());
  timeLabel->setAlignment(plat::TextAlignment::Right);
  for (const auto& view : std::initializer_list<plat::ViewPtr>{friendImage, nameLabel, timeLabel}) {
    contentView().addSubview(view);
  }
}

void BHVisitorCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size size = contentView().bounds().size;
  const double nameX = kMargin * 2 + kAvatarSize;
  const double timeX = std::max(nameX, size.width - kMargin - kTimeWidth);
  nameLabel->setFrame({{nameX, 0}, {std::max(0.0, timeX - nameX - kMargin), size.height}});
  timeLabel->setFrame({{timeX, 0}, {size.width - kMargin - timeX, size.height}});
}

void BHVisitorCell::configure(const BHLogModel& visit, bool evenRow) {
  const char* colour = visit.is_new ? (evenRow ? "#3472BD" : "#3D87E0") : (evenRow ? "#383838" : "#424242");
  contentView().setBackgroundColor(colorFromHexString(colour));
  nameLabel->setText(visit.visitor_name);
  timeLabel->setText(visit.timeText());
  avatarImageView->load(visit.avatar, std::nullopt);
}

// ---- screen ------------------------------------------------------------------------------------------------------

BHVisitsLogViewController::BHVisitsLogViewController() : BHVisitsLogViewController(BHVisitsLogViewModel::make()) {}

BHVisitsLogViewController::BHVisitsLogViewController(std::shared_ptr<BHVisitsLogViewModelProtocol> model)
    : viewModel(std::move(model)) {
  setModalStyle(plat::ModalStyle::OverFullScreen);
}

void BHVisitsLogViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const plat::Size size = bounds.size;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("visitsLog");
  root->setBackgroundColor(colorFromHexString("#2B2B2B"));

  auto title = std::make_shared<BHOutlineLabel>(plat::Rect{{60, 20}, {size.width - 120, kHeaderHeight - 20}});
  title->setAccessibilityId("visitsLog.title");
  title->setFont(BHConfig::blackFont20());
  title->setTextColor(plat::Color::white());
  title->setAlignment(plat::TextAlignment::Center);
  title->setText(localized("visits_log_title"));
  root->addSubview(title);

  auto back = std::make_shared<plat::Button>(plat::Rect{{8, 24}, {44, 36}});
  back->setAccessibilityId(kBackButtonId);
  back->setImage(plat::Image::named("back_button"), plat::ControlState::Normal);
  back->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onBackTap(); });
  root->addSubview(back);

  const plat::Rect list{{0, kHeaderHeight}, {size.width, size.height - kHeaderHeight}};
  tableView = std::make_shared<plat::TableView>(list);
  tableView->setAccessibilityId("visitsLog.table");
  tableView->setBackgroundColor(plat::Color::clear());
  root->addSubview(tableView);

  messageLabel = std::make_shared<plat::Label>(plat::Rect{{20, kHeaderHeight + 40}, {size.width - 40, 120}});
  messageLabel->setAccessibilityId("visitsLog.message");
  messageLabel->setFont(BHConfig::blackFont15());
  messageLabel->setTextColor(plat::Color::white());
  messageLabel->setAlignment(plat::TextAlignment::Center);
  messageLabel->setNumberOfLines(0);
  root->addSubview(messageLabel);

  activityIndicatorView = std::make_shared<plat::ActivityIndicator>(plat::ActivityIndicator::Style::Large);
  activityIndicatorView->setAccessibilityId("visitsLog.spinner");
  activityIndicatorView->setCenter({size.width / 2, size.height / 2});
  root->addSubview(activityIndicatorView);
  setView(root);
}

void BHVisitsLogViewController::viewDidLoad() {
  auto self = shared_from_this();
  tableView->dataSource = std::shared_ptr<plat::TableDataSource>(self, static_cast<plat::TableDataSource*>(this));
  tableView->delegate = std::shared_ptr<plat::TableDelegate>(self, static_cast<plat::TableDelegate*>(this));
  tableView->registerCell(BHVisitorCell::kReuseId, [] { return std::make_shared<BHVisitorCell>(); });
  tableView->setRowHeight(kRowHeight);
  tableView->reloadData();
  activityIndicatorView->start();
  messageLabel->setHidden(true);
  bindViewModel();
  viewModel->requestVisitsLog();
  BHSoundManager::shared().play(BHSound::AlarmLog);
}

void BHVisitsLogViewController::bindViewModel() {
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  auto screen = [weak] { return std::static_pointer_cast<BHVisitsLogViewController>(weak.lock()); };
  viewModel->serverErrorPublisher()
      .receiveOnMain()
      .sink([screen](const std::optional<BHFriendsFailure>& failure) {
        auto shown = screen();
        if (shown && failure) shown->handleError(*failure);
      })
      .storeIn(viewModel->allCancelables());
  viewModel->allLogsPublisher()
      .dropFirst()
      .delay(kLogsDelay)
      .receiveOnMain()
      .sink([screen](const std::vector<BHLogModel>&) {
        if (auto shown = screen()) shown->logsArrived();
      })
      .storeIn(viewModel->allCancelables());
}

void BHVisitsLogViewController::logsArrived() {
  const auto count = viewModel->allLogs().size();
  plat::logInfo("LOG RSPONCE NEW " + std::to_string(count));
  if (count > 0) {
    tableView->reloadData();
  } else {
    showMessage(localized("log_empty_text"));
  }
  activityIndicatorView->stop();
}

void BHVisitsLogViewController::showMessage(const std::string& text) {
  activityIndicatorView->stop();
  tableView->setHidden(true);
  messageLabel->setText(text);
  messageLabel->setHidden(false);
}

void BHVisitsLogViewController::handleError(const BHFriendsFailure& failure) {
  showMessage(localized("log_error_text"));
  plat::logInfo("LOG ERROR");
  showFriendsFailureAlert(failure);
}

int BHVisitsLogViewController::numberOfRows(plat::TableView&, int) {
  return static_cast<int>(viewModel->allLogs().size());
}

std::shared_ptr<plat::TableViewCell> BHVisitsLogViewController::cell(plat::TableView& table, plat::IndexPath path) {
  auto visitor = std::dynamic_pointer_cast<BHVisitorCell>(table.dequeueCell(BHVisitorCell::kReuseId, path));
  const auto& logs = viewModel->allLogs();
  if (!visitor || path.item < 0 || static_cast<size_t>(path.item) >= logs.size()) {
    return std::make_shared<plat::TableViewCell>();
  }
  visitor->configure(logs[static_cast<size_t>(path.item)], path.item % 2 == 0);
  return visitor;
}

void BHVisitsLogViewController::onBackTap() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true, [] { showRoom(); });
}
