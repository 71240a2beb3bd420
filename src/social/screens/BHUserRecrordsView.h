#pragma once
// A player's six records in two columns of three, each a small picture and a number: cash, weed and alien weed
// (free and saved together), coins, the best basketball score and the best skaters score. The profile screen
// shows the player's own; the friends screen's header and friend rows show them too.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

class BHProfile;

class BHUserRecrordsView : public plat::View {
 public:
  explicit BHUserRecrordsView(const plat::Rect& frame);

  std::shared_ptr<plat::Label> cashLabel;
  std::shared_ptr<plat::Label> weedLabel;
  std::shared_ptr<plat::Label> alienWeedLabel;
  std::shared_ptr<plat::Label> coinsLabel;
  std::shared_ptr<plat::Label> basketballLabel;
  std::shared_ptr<plat::Label> skatersLabel;
  std::shared_ptr<plat::ImageView> alienWeedImageView;

  // A record as the players read it everywhere: whole numbers with the thousands grouped the French way, by a
  // narrow no-break space ("1 234 567").
  static std::string recordText(int64_t value);

  // The records of that profile.
  void showRecords(const BHProfile& profile);
  // Every record "0" and the alien weed's own picture, for a row that shows another player next.
  void reset();
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> icons_[6];
};
