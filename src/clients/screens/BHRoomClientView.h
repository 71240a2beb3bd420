#pragma once
// A client waiting at a room's door: the client's picture as a tappable button against the right edge of the
// view, and the door bubble the room attaches once the figure has slid in. The view knows nothing of queues,
// phrases or screens: the room hands in what a tap does.
#include <functional>
#include <memory>

#include "catalogue/BHClient.h"
#include "platform/view/View.h"
#include "ui/BHButton.h"
#include "ui/BHDoorTextView.h"

class BHRoomClientView : public plat::View {
 public:
  using Action = std::function<void(BHRoomClientView&)>;

  BHRoomClientView(BHClient client, Action action);

  const std::shared_ptr<BHButton> clientButton;
  std::shared_ptr<BHDoorTextView> doorTextView;
  const BHClient client;
  Action action;

  // Runs the action with this view, when there is one.
  void onClientButtonTap();
  // The picture keeps its aspect ratio, fills the view's height and sits against its right edge; a button
  // without a picture is a square of that height.
  void layoutClientButton();

  void frameDidChange() override;
  void layoutSubviews() override;
};
