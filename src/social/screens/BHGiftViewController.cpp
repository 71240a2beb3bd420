#include "social/BHGiftViewController.h"

#include <map>
#include <string>

#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "common/HexColor.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "social/BHGiftsMessageViewController.h"
#include "social/BHGiftsViewController.h"
#include "ui/BHGiftItemCell.h"

namespace {

std::string giftScreenText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

std::shared_ptr<plat::Label> senderLabel(plat::View& parent, const plat::Rect& frame, const char* id,
                                         const plat::Font& font) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setAccessibilityId(id);
  label->setFont(font);
  label->setTextColor(plat::Color::white());
  label->setShadowColor(plat::Color::black());
  label->setShadowOffset({1, 1});
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.6);
  parent.addSubview(label);
  return label;
}

}  // namespace

BHGiftViewController::BHGiftViewController() : layout_(std::make_shared<BHItemListsDelegate>(nullptr)) {}

void BHGiftViewController::reloadGiftItems() {
  if (!gift) {
    giftItems.reset();
  } else {
    std::vector<BHGiftObject> rows;
    for (const auto& [key, count] : gift->items) rows.push_back({key, count, giftSortOrder(key)});
    sortGiftObjects(rows);
    giftItems = std::move(rows);
  }
  if (itemsCollectionView) itemsCollectionView->reloadData();
}

void BHGiftViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  const double w = screen.size.width, h = screen.size.height;
  auto root = std::make_shared<plat::View>(screen);
  root->setAccessibilityId("gift");
  root->setBackgroundColor(plat::Color::black(0.6));

  // The sender above the box.
  senderImageView = std::make_shared<BHAvatarImageView>(plat::Rect(w * 0.08, h * 0.06, 56, 56));
  senderImageView->setAccessibilityId("gift.sender.avatar");
  senderImageView->setClipsToBounds(true);
  root->addSubview(senderImageView);
  const double textX = w * 0.08 + 66;
  senderNameLabel = senderLabel(*root, plat::Rect(textX, h * 0.06 + 4, w - textX - 56, 26), "gift.sender.name",
                                BHConfig::blackFont18());
  senderLevelLabel = senderLabel(*root, plat::Rect(textX, h * 0.06 + 32, w - textX - 56, 20), "gift.sender.level",
                                 BHConfig::blackFont12());

  auto close = std::make_shared<plat::Button>(plat::Rect(w - 52, h * 0.06, 44, 44));
  close->setAccessibilityId(kCloseId);
  close->setImage(plat::Image::named("close_button"), plat::ControlState::Normal);
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { closeAction(); });
  root->addSubview(close);

  const plat::Rect box(w * 0.08, h * 0.17, w * 0.84, h * 0.6);
  containerView = std::make_shared<plat::View>(box);
  containerView->setAccessibilityId("gift.box");
  containerView->setBackgroundColor(colorFromHexString("8a5a2b"));
  root->addSubview(containerView);
  const double cw = box.size.width, ch = box.size.height;
  patternImageView = std::make_shared<plat::ImageView>(plat::Rect(0, 0, cw, ch));
  patternImageView->setAccessibilityId("gift.pattern");
  patternImageView->setContentMode(plat::ContentMode::ScaleToFill);
  containerView->addSubview(patternImageView);
  bowImageView = std::make_shared<plat::ImageView>(plat::Rect(cw / 2 - 45, -20, 90, 60));
  bowImageView->setAccessibilityId("gift.bow");
  bowImageView->setContentMode(plat::ContentMode::AspectFit);
  containerView->addSubview(bowImageView);

  messageContainerView = std::make_shared<plat::View>(plat::Rect(cw * 0.08, ch * 0.12, cw * 0.84, ch * 0.44));
  messageContainerView->setAccessibilityId("gift.card");
  messageContainerView->setBackgroundColor(colorFromHexString("fdf6e3"));
  containerView->addSubview(messageContainerView);
  const plat::Size card = messageContainerView->bounds().size;
  messageTextView = std::make_shared<plat::TextView>(plat::Rect(8, 8, card.width - 16, card.height - 16));
  messageTextView->setAccessibilityId("gift.message");
  messageTextView->setFont(BHConfig::blackFont15());
  messageTextView->setTextColor(colorFromHexString("3b2a1a"));
  messageTextView->setBackgroundColor(plat::Color::clear());
  messageTextView->setEditable(false);
  messageContainerView->addSubview(messageTextView);

  plat::FlowLayout layout;
  layout.horizontal = true;
  itemsCollectionView = std::make_shared<plat::CollectionView>(plat::Rect(8, ch * 0.62, cw - 16, ch * 0.34), layout);
  itemsCollectionView->setAccessibilityId("gift.items");
  itemsCollectionView->setTag(2);
  itemsCollectionView->setBackgroundColor(plat::Color::black(0.3));
  itemsCollectionView->layer().setCornerRadius(8);
  itemsCollectionView->registerCell(BHGiftItemCell::kReuseIdentifier,
                                    [] { return std::make_shared<BHGiftItemCell>(); });
  itemsCollectionView->delegate = layout_;
  containerView->addSubview(itemsCollectionView);

  const double buttonWidth = w * 0.4;
  giftsButton(*root, plat::Rect(w * 0.07, h * 0.82, buttonWidth, 56), kReplyId, BHButtonType::Blue,
              giftScreenText("gift_reply_button"))
      ->addAction(this, "reply", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { replyAction(); });
  giftsButton(*root, plat::Rect(w * 0.53, h * 0.82, buttonWidth, 56), kAcceptId, BHButtonType::Green,
              giftScreenText("gift_accept_button"))
      ->addAction(this, "accept", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { acceptAction(); });
  setView(root);
}

void BHGiftViewController::viewDidLoad() {
  itemsCollectionView->dataSource =
      std::shared_ptr<plat::CollectionDataSource>(shared_from_this(), static_cast<plat::CollectionDataSource*>(this));
  itemsCollectionView->reloadData();
  if (!gift) return;
  bowImageView->setImage(plat::Image::namedOrPlaceholder(bowImageName(gift->boxType), bowImageView->bounds().size));
  patternImageView->setImage(
      plat::Image::namedOrPlaceholder(patternImageName(gift->boxType), patternImageView->bounds().size));
  messageTextView->setText(gift->message);
  BHSoundManager::shared().play(BHSound::PaperGift);
  styleGiftCard(*messageContainerView, *containerView);
  senderImageView->layer().setCornerRadius(5);
  senderImageView->setImage(nullptr);
  senderImageView->load(gift->from.avatar.value_or(""), gift->from.fbUserId);
  senderNameLabel->setText(gift->from.name);
  senderLevelLabel->setText("level " + std::to_string(gift->from.level));
}

int BHGiftViewController::numberOfItems(plat::CollectionView&, int) {
  return giftItems ? static_cast<int>(giftItems->size()) : 0;
}

plat::CellPtr BHGiftViewController::cell(plat::CollectionView& collection, plat::IndexPath indexPath) {
  if (!giftItems || indexPath.item < 0 || indexPath.item >= static_cast<int>(giftItems->size()))
    return std::make_shared<plat::CollectionViewCell>();
  const auto& row = (*giftItems)[static_cast<size_t>(indexPath.item)];
  return collectionViewCellForItemBridge(collection, indexPath, row.itemId, row.count);
}

void BHGiftViewController::closeAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true, [] { showRoom(); });
  if (gift) gift->selected = false;
}

void BHGiftViewController::acceptAction() {
  BHSoundManager::shared().play(BHSound::Magic4);
  if (gift) BHProfile::user()->addGift(*gift);
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true, [] { showRoom(); });
}

void BHGiftViewController::replyAction() {
  BHSoundManager::shared().play(BHSound::PaperGift);
  if (!gift) return;
  BHProfile::user()->addGift(*gift);
  const BHGift::BoxSender sender = gift->from;
  dismiss(true, [sender] {
    const std::map<std::string, std::string> to{
        {"id", sender.fbUserId}, {"name", sender.name}, {"os", sender.os}, {"receiver", sender.social_id.value_or("")}};
    performOnDashboard(std::string(rawValue(BHSegue::GiftsSegue)), to);
  });
}
