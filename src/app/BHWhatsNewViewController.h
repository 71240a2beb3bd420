#pragma once
// What the new build brings: after an update the player sees once a list of texts (resources/Whatsnew.plist,
// "whatsnew_content") under a title and the version line, closed by one button.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/Controls.h"
#include "platform/view/TableView.h"
#include "platform/view/ViewController.h"
#include "ui/BHOutlineLabel.h"

// A row of the list.
class BHWhatsNewTableViewCell : public plat::TableViewCell {
 public:
  BHWhatsNewTableViewCell();
  std::shared_ptr<plat::Label> textLbl;
  void layoutSubviews() override;
  plat::Size sizeThatFits(plat::Size) const override;
};

class BHWhatsNewViewController : public plat::ViewController, public plat::TableDataSource, public plat::TableDelegate {
 public:
  static constexpr char kCellId[] = "WhatsNewCell";
  static constexpr double kEstimatedRowHeight = 120;

  // The rows of Whatsnew.plist: none when the file, the key or a text is missing. Read on first use and kept.
  static const std::optional<std::vector<std::string>>& whatsNewContent();
  // Forgets what was read (tests, after pointing the bundle elsewhere).
  static void resetContent();
  // The dashboard's check at each appearance: opens the screen through "WhatsnewSegue" when the build
  // stored under "version" is a non-empty text other than the running build and there is content with a
  // non-empty first row; then stores the running build. True when the segue was asked for.
  static bool showWhatsNewIfNeeded(plat::ViewController& dashboard);

  std::shared_ptr<BHOutlineLabel> version;
  std::shared_ptr<BHOutlineLabel> titleLabel;
  std::shared_ptr<plat::TableView> tableView;
  std::vector<std::string> dataSource;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void closeAction();
  // Once per installation, to a player who owns the speakers: the tutorial's speakers tip.
  void showSpeakersTipIfNeeded();

  int numberOfRows(plat::TableView&, int section) override;
  std::shared_ptr<plat::TableViewCell> cell(plat::TableView&, plat::IndexPath) override;
};
