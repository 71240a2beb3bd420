#pragma once
// The small pop-up that shows one holding of the inventory: its picture, title and description, with a close
// button. The inventory fills it through "OpenShopItem" before its view loads; it changes nothing.
#include <memory>
#include <optional>

#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "shop/BHInventoryShopItems.h"

class BHShopItemViewController : public plat::ViewController {
 public:
  std::optional<BHInventoryShopItem> shopItem;
  std::shared_ptr<plat::Label> titleLabel;
  std::shared_ptr<plat::Label> descriptionLabel;
  std::shared_ptr<plat::ImageView> imageView;

  void loadView() override;
  // Shows the item; without one the views keep their own texts.
  void viewDidLoad() override;
  void backAction();
};
