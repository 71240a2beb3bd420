#include "clients/BHClientDescriptionViewController.h"

#include <cctype>

#include "audio/BHHapticManager.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Text.h"
#include "platform/view/Screen.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr int kMostPictures = 11;
constexpr plat::Size kPanel{320, 520};

}  // namespace

BHClientDescriptionViewCell::BHClientDescriptionViewCell() {
  clientImage = std::make_shared<plat::ImageView>();
  clientImage->setContentMode(plat::ContentMode::AspectFit);
  contentView().addSubview(clientImage);
}

void BHClientDescriptionViewCell::setClientImage(plat::ImagePtr image) {
  clientImage->setImage(std::move(image));
  setNeedsLayout();
}

void BHClientDescriptionViewCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  const plat::Size shown{size.width * 1.41, size.height * 1.41};
  clientImage->setFrame({{(size.width - shown.width) / 2, (size.height - shown.height) / 2 + 11}, shown});
}

void BHClientDescriptionViewCell::prepareForReuse() { clientImage->setImage(nullptr); }

std::vector<std::string> BHClientDescriptionViewController::pictureNames(
    BHClient client, const std::function<bool(std::string_view)>& exists) {
  std::vector<std::string> names;
  for (int i = 0; i < kMostPictures; ++i) {
    std::string name = "pic_" + std::string(rawValue(client)) + "_" + std::to_string(i);
    if (!exists(name)) break;
    names.push_back(std::move(name));
  }
  return names;
}

std::string BHClientDescriptionViewController::capitalised(std::string_view text) {
  std::string out;
  bool wordStart = true;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    length = std::min(length, text.size() - i);
    const std::string_view piece = text.substr(i, length);
    if (std::isspace(c)) {
      out += piece;
      wordStart = true;
    } else if (wordStart) {
      out += plat::text::upper(piece);
      wordStart = false;
    } else {
      out += length == 1 ? std::string(1, static_cast<char>(std::tolower(c))) : std::string(piece);
    }
    i += length;
  }
  return out;
}

void BHClientDescriptionViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("clientinfo");
  root->setBackgroundColor(plat::Color::black().withAlpha(0.5));
  const plat::Point origin{(bounds.size.width - kPanel.width) / 2, (bounds.size.height - kPanel.height) / 2};
  shadowView = placedSubview<plat::View>(*root, {origin, kPanel}, "clientinfo.panel");
  shadowView->setBackgroundColor(plat::Color::rgb255(238, 230, 212));
  backShadowedImage = placedSubview<plat::ImageView>(*shadowView, {{0, 0}, kPanel}, "clientinfo.backdrop");
  backShadowedImage->setImage(plat::Image::named("client_description_back"));
  const double w = kPanel.width;
  middleImage = placedSubview<plat::ImageView>(*shadowView, {{20, 20}, {w - 40, 250}}, "clientinfo.background");
  collectionView =
      std::make_shared<plat::CollectionView>(plat::Rect{{20, 20}, {w - 40, 250}}, plat::FlowLayout{.horizontal = true});
  collectionView->setAccessibilityId("clientinfo.pictures");
  collectionView->registerCell(BHClientDescriptionViewCell::kReuseIdentifier,
                               [] { return std::make_shared<BHClientDescriptionViewCell>(); });
  collectionView->setClipsToBounds(true);
  shadowView->addSubview(collectionView);
  leftArrowBtn = placedSubview<plat::Button>(*shadowView, {{0, 120}, {34, 50}}, "clientinfo.left");
  rightArrowBtn = placedSubview<plat::Button>(*shadowView, {{w - 34, 120}, {34, 50}}, "clientinfo.right");
  leftArrowBtn->addAction(this, "left", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onLeftTap(); });
  rightArrowBtn->addAction(this, "right", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onRightTap(); });
  nameLabel = placedSubview<BHOutlineLabel>(*shadowView, {{15, 280}, {w - 30, 34}}, "clientinfo.name");
  nameLabel->setFont(font(BHFont::DinProBlack, 22));
  nameLabel->setTextColor(plat::Color::white());
  nameLabel->setAlignment(plat::TextAlignment::Center);
  descriptionLabel = placedSubview<plat::Label>(*shadowView, {{20, 320}, {w - 40, 180}}, "clientinfo.description");
  descriptionLabel->setFont(font(BHFont::DinProMedium, 13));
  descriptionLabel->setTextColor(plat::Color::rgb255(40, 34, 30));
  descriptionLabel->setNumberOfLines(0);
  descriptionLabel->setAlignment(plat::TextAlignment::Center);
  closeBtn = placedSubview<plat::Button>(*shadowView, {{w - 44, 4}, {40, 40}}, "clientinfo.close");
  closeBtn->setTitle("X");
  closeBtn->setBackgroundColor(plat::Color::rgb255(190, 40, 40));
  closeBtn->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onCloseTap(); });
  setView(root);
}

void BHClientDescriptionViewController::viewDidLoad() {
  if (auto backdrop = backShadowedImage->image())
    backShadowedImage->setImage(backdrop->resizable({}, plat::ResizeMode::Tile));
  auto& shadow = shadowView->layer();
  shadow.setShadowColor(plat::Color::black());
  shadow.setShadowOpacity(0.5);
  shadow.setShadowRadius(2);
  shadow.setShadowOffset({3, 3});
  const plat::Size arrow = leftArrowBtn->bounds().size;
  for (const auto& button : {leftArrowBtn, rightArrowBtn}) {
    button->setImage(plat::Image::namedOrPlaceholder("arrow_normal", arrow), plat::ControlState::Normal);
    button->setImage(plat::Image::namedOrPlaceholder("arrow_disabled", arrow), plat::ControlState::Disabled);
    button->setImage(plat::Image::namedOrPlaceholder("arrow_selected", arrow), plat::ControlState::Highlighted);
  }
  rightArrowBtn->setTransform(plat::AffineTransform::scale(-1, 1));
  if (client) {
    for (const auto& name : pictureNames(*client, [](std::string_view n) { return plat::Image::named(n) != nullptr; }))
      clientImages.push_back(plat::Image::named(name));
  }
  collectionView->setPagingEnabled(true);
  collectionView->setBackgroundColor(plat::Color::clear());
  auto self = std::static_pointer_cast<BHClientDescriptionViewController>(shared_from_this());
  collectionView->dataSource = self;
  collectionView->delegate = self;
  collectionView->reloadData();
  nameLabel->setText(client ? capitalised(fullName(*client)) : "");
  middleImage->setImage(client ? backgroundImage(*client) : nullptr);
  descriptionLabel->setText(client ? fullDescription(*client) : "");
  updateArrows();
}

void BHClientDescriptionViewController::onCloseTap() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true);
}

void BHClientDescriptionViewController::updateArrows() {
  if (!collectionView) return;
  const double offset = collectionView->contentOffset().x;
  const double width = collectionView->bounds().size.width;
  for (const auto& button : {leftArrowBtn, rightArrowBtn}) button->setUserInteractionEnabled(true);
  leftArrowBtn->setEnabled(offset > 0);
  rightArrowBtn->setEnabled(offset < width * (static_cast<double>(clientImages.size()) - 1));
}

void BHClientDescriptionViewController::scrollBy(int pages) {
  if (!collectionView) return;
  const double x = collectionView->contentOffset().x + pages * collectionView->bounds().size.width;
  collectionView->setContentOffset({x, 0}, true);
  // One page at a time: the arrows wait for this scroll to end.
  for (const auto& button : {leftArrowBtn, rightArrowBtn}) button->setUserInteractionEnabled(false);
  BHHapticManager::shared().playHaptic("tap_pattern");
}

int BHClientDescriptionViewController::numberOfItems(plat::CollectionView&, int) {
  return static_cast<int>(clientImages.size());
}

plat::CellPtr BHClientDescriptionViewController::cell(plat::CollectionView& collection, plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<BHClientDescriptionViewCell>(
      collection.dequeueCell(BHClientDescriptionViewCell::kReuseIdentifier, path));
  if (!cell || path.row() >= static_cast<int>(clientImages.size())) return std::make_shared<plat::CollectionViewCell>();
  cell->setClientImage(clientImages[static_cast<size_t>(path.row())]);
  return cell;
}

std::optional<plat::Size> BHClientDescriptionViewController::sizeForItem(plat::CollectionView& collection,
                                                                         plat::IndexPath) {
  return collection.bounds().size;
}
