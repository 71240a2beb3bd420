#pragma once
// The visits log: who visited the player's farm and when, one row a visit in the backend's order, visits not
// seen yet in blue. The weed room's guest alarm opens it ("VisitsLogSeque"); it asks for the log once when it
// loads and shows what its view model publishes: a spinner while it waits, the rows, or a message in place of the
// table when the log is empty or failed (a failure also shows the error alert, whose "REPORT" mails its text).
#include <memory>

#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/TableView.h"
#include "platform/view/ViewController.h"
#include "social/BHAvatarViews.h"
#include "social/BHFriendsViewModels.h"

class BHVisitorCell : public plat::TableViewCell {
 public:
  static constexpr char kReuseId[] = "BHVisitorCell";
  BHVisitorCell();

  std::shared_ptr<BHFriendImage> friendImage;
  std::shared_ptr<BHAvatarImageView> avatarImageView;  // inside friendImage
  std::shared_ptr<plat::Label> nameLabel;
  std::shared_ptr<plat::Label> timeLabel;

  // Sets every view of the cell: the row's colour by whether the visit is new and the row even, the name, the
  // time and the avatar.
  void configure(const BHLogModel& visit, bool evenRow);
  void layoutSubviews() override;
};

class BHVisitsLogViewController : public plat::ViewController,
                                  public plat::TableDataSource,
                                  public plat::TableDelegate {
 public:
  static constexpr double kRowHeight = 49;
  static constexpr char kBackButtonId[] = "visitsLog.back";

  BHVisitsLogViewController();
  explicit BHVisitsLogViewController(std::shared_ptr<BHVisitsLogViewModelProtocol> model);

  std::shared_ptr<plat::TableView> tableView;
  std::shared_ptr<plat::Label> messageLabel;
  std::shared_ptr<plat::ActivityIndicator> activityIndicatorView;
  std::shared_ptr<BHVisitsLogViewModelProtocol> viewModel;

  void loadView() override;
  void viewDidLoad() override;

  int numberOfRows(plat::TableView&, int section) override;
  std::shared_ptr<plat::TableViewCell> cell(plat::TableView&, plat::IndexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return kRowHeight; }

  void onBackTap();

 private:
  void bindViewModel();
  void logsArrived();
  void showMessage(const std::string& text);
  void handleError(const BHFriendsFailure& failure);
};
