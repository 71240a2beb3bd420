#pragma once
// A product's button: the edible's icon as background and the count held as an outlined white title. It carries
// the edible it stands for, so the owner's tap handler reads it from the sender. Owners set `edible`, the
// background "icon_<key>", the count as title and `isDashboard`, then call updateAppearance last.
#include <optional>

#include "catalogue/BHEdible.h"
#include "ui/BHStrechableButton.h"

class BHEdibleButton : public BHStrechableButton {
 public:
  using BHStrechableButton::BHStrechableButton;

  std::optional<BHEdible> edible;
  // In the dashboard's strip the count sits near the right edge; on the client screens it is centred.
  bool isDashboard = false;

  void updateAppearance() override;
  void layoutSubviews() override;
};
