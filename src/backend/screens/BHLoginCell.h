#pragma once
// One level picture of the login screen's carousel, with the level's number over it. The number's type grows
// with the cell: 23 points at a cell 550 points high.
#include <memory>
#include <string>
#include <vector>

#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"

class BHLoginCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "BHLoginCell";
  static constexpr double baseFontSize = 23.0;
  static constexpr double baseHeight = 550.0;

  BHLoginCell();

  std::shared_ptr<plat::ImageView> imageView;
  // The level's number, and the captions ("LVL") that share its type.
  std::vector<std::shared_ptr<plat::Label>> levelLabels, lvlLabels;

  // floor(23 × height / 550) points.
  static double fontSize(double cellHeight);
  void configure(const std::string& title);
  void layoutSubviews() override;
};
