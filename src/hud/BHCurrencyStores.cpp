#include "hud/BHCurrencyStores.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "liveops/BHAdsManager.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "ui/BHAlertView.h"
#include "ui/BHButton.h"

namespace {

std::string currencyStoresText(std::string_view key) { return plat::Localizer::shared().text(key); }

std::string viewId(const BHCurrencyStoreViewController::Kind& kind, std::string_view part) {
  return std::string(kind.identifier) + "." + std::string(part);
}

// White letters with a black outline, as the stores' captions are drawn.
plat::AttributedString outlined(std::string value, double size) {
  plat::TextAttributes attributes;
  attributes.font = font(BHFont::DinProBlack, size);
  attributes.foreground = plat::Color::white();
  attributes.strokeColor = plat::Color::black();
  attributes.strokeWidth = -2;
  return plat::AttributedString(std::move(value), attributes);
}

std::shared_ptr<plat::Label> captionLabel(const plat::Rect& frame, std::string value, double size, int lines) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setAttributedText(outlined(std::move(value), size));
  label->setAlignment(plat::TextAlignment::Center);
  label->setNumberOfLines(lines);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.6);
  return label;
}

std::shared_ptr<plat::ImageView> currencyStoresPictureView(const plat::Rect& frame, std::string_view name) {
  auto view = std::make_shared<plat::ImageView>(frame);
  view->setImage(plat::Image::namedOrPlaceholder(name, frame.size));
  view->setContentMode(plat::ContentMode::AspectFit);
  return view;
}

constexpr double kBandHeight = 96;
constexpr double kButtonFontSize = 24;

}  // namespace

// ---- the stores in common ---------------------------------------------------------------------------------------

void BHCurrencyStoreViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  // Phones and tablets share one arrangement, centred in a column of at most a phone's width and a half.
  const double columnWidth = std::min(w, 560.0);
  const double left = (w - columnWidth) / 2;
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setAccessibilityId(std::string(kind_.identifier));
  root->setBackgroundColor(plat::Color::rgb255(30, 44, 30));

  background_ = currencyStoresPictureView(bounds, kind_.backgroundImage);
  background_->setAccessibilityId(viewId(kind_, "background"));
  background_->setContentMode(plat::ContentMode::ScaleToFill);
  background_->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  root->addSubview(background_);

  const double top = h * 0.07;
  auto title =
      captionLabel(plat::Rect({left + 56, top}, {columnWidth - 112, 48}), currencyStoresText(kind_.titleKey), 34, 1);
  title->setAccessibilityId(viewId(kind_, "title"));
  root->addSubview(title);
  subtitleArea_ = plat::Rect({left + 12, top + 52}, {columnWidth - 24, 30});

  const double figureTop = top + 96;
  const double figureHeight = std::clamp(h * 0.3, 150.0, 300.0);
  // A darker card under the figure and the offers keeps the captions readable over any background.
  auto card = std::make_shared<plat::View>(
      plat::Rect({left + 4, figureTop - 8}, {columnWidth - 8, figureHeight + 16 + 52 + 58 + 56 + 12}));
  card->setAccessibilityId(viewId(kind_, "card"));
  card->setBackgroundColor(plat::Color::black(0.35));
  card->layer().setCornerRadius(16);
  card->setUserInteractionEnabled(false);
  root->addSubview(card);
  figureArea_ = plat::Rect({left + 8, figureTop}, {columnWidth * 0.4, figureHeight});
  auto description = captionLabel(plat::Rect({figureArea_.maxX() + 8, figureTop + figureHeight * 0.15},
                                             {columnWidth * 0.6 - 24, figureHeight * 0.7}),
                                  currencyStoresText(kind_.descriptionKey), 21, 4);
  description->setAccessibilityId(viewId(kind_, "description"));
  root->addSubview(description);

  // The two offers, each a line of what it gives over its button.
  struct Offer {
    std::string_view part, key, type;
    void (BHCurrencyStoreViewController::*action)(plat::Control&);
  };
  const Offer offers[] = {{"watchAd", kind_.watchAdKey, "green", &BHCurrencyStoreViewController::watchAdAction},
                          {"share", kind_.shareKey, "blue", &BHCurrencyStoreViewController::shareAction}};
  const double offerWidth = (columnWidth - 36) / 2;
  const double offerTop = figureTop + figureHeight + 16;
  for (size_t i = 0; i < std::size(offers); ++i) {
    const Offer& offer = offers[i];
    const double x = left + 12 + double(i) * (offerWidth + 12);
    auto line = captionLabel(plat::Rect({x, offerTop}, {offerWidth, 52}), currencyStoresText(offer.key), 19, 2);
    line->setAccessibilityId(viewId(kind_, std::string(offer.part) + ".text"));
    root->addSubview(line);
    auto button = std::make_shared<BHButton>(plat::Rect({x + (offerWidth - 140) / 2, offerTop + 58}, {140, 56}));
    button->setAccessibilityId(viewId(kind_, offer.part));
    button->setType(std::string(offer.type));
    button->baseWidth = 140;
    button->setFontSize(kButtonFontSize);
    button->setText(currencyStoresText(i == 0 ? "store_watch_button" : "store_share_button"));
    button->addAction(this, std::string(offer.part), plat::ControlEvent::TouchUpInside,
                      [this, action = offer.action](plat::Control& sender) { (this->*action)(sender); });
    root->addSubview(button);
  }

  auto back = std::make_shared<BHButton>(plat::Rect({w / 2 - 70, h - kBandHeight - 4}, {140, 56}));
  back->setAccessibilityId(viewId(kind_, "back"));
  back->setAutoresizing(plat::autoresize::FlexibleTopMargin | plat::autoresize::FlexibleLeftMargin |
                        plat::autoresize::FlexibleRightMargin);
  back->setType("brown");
  back->baseWidth = 140;
  back->setFontSize(kButtonFontSize);
  back->setText(currencyStoresText("store_back_button"));
  back->addAction(this, "backAction", plat::ControlEvent::TouchUpInside,
                  [this](plat::Control& sender) { backAction(sender); });
  root->addSubview(back);

  infoButton = std::make_shared<plat::Button>(plat::Rect({left + columnWidth - 52, top + 2}, {44, 44}));
  infoButton->setAccessibilityId(viewId(kind_, "info"));
  infoButton->setAttributedTitle(outlined("i", 28));
  infoButton->setBackgroundColor(plat::Color::rgb255(40, 90, 160));
  infoButton->layer().setCornerRadius(22);
  infoButton->layer().setBorderWidth(2);
  infoButton->layer().setBorderColor(plat::Color::white());
  infoButton->setHidden(true);
  infoButton->addAction(this, "info", plat::ControlEvent::TouchUpInside, [this](plat::Control&) {
    showWindowAlert({.title = currencyStoresText(kind_.titleKey), .message = currencyStoresText(kind_.infoKey)});
  });
  root->addSubview(infoButton);
  setView(root);
}

void BHCurrencyStoreViewController::viewWillAppear(bool) { BHSoundManager::shared().play(kind_.openingSound); }

void BHCurrencyStoreViewController::backAction(plat::Control&) {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  if (kind_.showsRoomAfterClosing) {
    dismiss(true, [] { showRoom(); });
  } else {
    dismiss(true);
  }
}

void BHCurrencyStoreViewController::watchAdAction(plat::Control&) {
  BHAdsManager::shared().showAd(kind_.watchAdSource, *this);
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHCurrencyStoreViewController::shareAction(plat::Control&) {
  BHAdsManager::shared().showAd(kind_.shareSource, *this);
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHCurrencyStoreViewController::tileImage(plat::ImageView* view) {
  if (view && view->image()) view->setImage(view->image()->resizable({}, plat::ResizeMode::Tile));
}

void BHCurrencyStoreViewController::mirror(plat::View* view) {
  if (view) view->setTransform(plat::AffineTransform::scale(-1, 1));
}

// ---- the cash bank ----------------------------------------------------------------------------------------------

BHBankViewController::BHBankViewController()
    : BHCurrencyStoreViewController({.identifier = kIdentifier,
                                     .watchAdSource = BHFreebieSource::CashAD,
                                     .shareSource = BHFreebieSource::CashShare,
                                     .openingSound = BHSound::BankOpenAtm,
                                     .showsRoomAfterClosing = true,
                                     .backgroundImage = "bank_back_money",
                                     .titleKey = "bank_title",
                                     .descriptionKey = "bank_description",
                                     .watchAdKey = "bank_watch_ad_text",
                                     .shareKey = "bank_share_text",
                                     .infoKey = "bank_info_message"}) {}

plat::AttributedString BHBankViewController::balanceText() {
  static constexpr char kLead[] = "Current balance: ";
  const std::string amount = shortStringValue(BHProfile::user()->totalCash());
  plat::TextAttributes whole;
  whole.strokeColor = plat::Color::black();
  whole.strokeWidth = -1;
  whole.kern = -1.25;
  whole.font = font(BHFont::DinProBlack, 19);
  plat::AttributedString balance(kLead + amount + " cash", whole);
  const size_t lead = std::char_traits<char>::length(kLead);
  balance.addAttributes({0, lead}, {.foreground = plat::Color::white()});
  balance.addAttributes({lead, balance.length16() - lead}, {.foreground = colorFromHexString("0xFFF66D")});
  return balance;
}

void BHBankViewController::awakeFromBuild() {
  BHCurrencyStoreViewController::awakeFromBuild();
  auto self = std::static_pointer_cast<BHBankViewController>(shared_from_this());
  BHProfile::profileSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHBankViewController& bank, auto&&...) {
                           if (bank.cashLabel.lock()) bank.showBalance();
                           if (bank.infoButton) bank.infoButton->setHidden(false);
                         }))
      .storeIn(cancellables);
}

void BHBankViewController::loadView() {
  BHCurrencyStoreViewController::loadView();
  backMoneyView = background();
  auto lion = currencyStoresPictureView(figureArea(), "bank_lion");
  lion->setAccessibilityId("BHBankViewController.lion");
  view().addSubview(lion);
  leftLion = lion;
  auto balance = std::make_shared<plat::Label>(subtitleArea());
  balance->setAccessibilityId("BHBankViewController.balance");
  balance->setAlignment(plat::TextAlignment::Center);
  view().addSubview(balance);
  cashLabel = balance;
}

void BHBankViewController::viewDidLoad() {
  showBalance();
  mirror(leftLion.lock().get());
  tileImage(backMoneyView.lock().get());
  if (infoButton) infoButton->setHidden(false);
}

void BHBankViewController::showBalance() {
  if (auto label = cashLabel.lock()) label->setAttributedText(balanceText());
}

// ---- the high store ---------------------------------------------------------------------------------------------

BHHighViewController::BHHighViewController()
    : BHCurrencyStoreViewController({.identifier = kIdentifier,
                                     .watchAdSource = BHFreebieSource::HighAD,
                                     .shareSource = BHFreebieSource::HighShare,
                                     .openingSound = BHSound::HighOpen,
                                     .showsRoomAfterClosing = false,
                                     .backgroundImage = "high_back",
                                     .titleKey = "high_store_title",
                                     .descriptionKey = "high_store_description",
                                     .watchAdKey = "high_watch_ad_text",
                                     .shareKey = "high_share_text",
                                     .infoKey = "high_store_info_message"}) {}

void BHHighViewController::loadView() {
  BHCurrencyStoreViewController::loadView();
  backMoneyView = background();
  const plat::Rect bounds = view().bounds();
  auto band = [this](const plat::Rect& frame, std::string_view pattern, std::string_view id, uint8_t pin) {
    auto view = std::make_shared<plat::ImageView>(frame);
    view->setAccessibilityId(std::string(id));
    view->setHighlightedImage(plat::Image::namedOrPlaceholder(pattern, {64, 64}));
    view->setAutoresizing(plat::autoresize::FlexibleWidth | pin);
    // Above the background, under the captions and buttons.
    this->view().insertSubview(view, 1);
    return view;
  };
  topBackView = band(plat::Rect({0, 0}, {bounds.size.width, kBandHeight}), "high_band_top",
                     "BHHighViewController.topBand", plat::autoresize::FlexibleBottomMargin);
  bottomBackView = band(plat::Rect({0, bounds.size.height - kBandHeight * 0.6}, {bounds.size.width, kBandHeight * 0.6}),
                        "high_band_bottom", "BHHighViewController.bottomBand", plat::autoresize::FlexibleTopMargin);
  auto joint = currencyStoresPictureView(figureArea(), "high_joint");
  joint->setAccessibilityId("BHHighViewController.figure");
  view().addSubview(joint);
}

void BHHighViewController::viewDidLoad() { tileImage(backMoneyView.lock().get()); }

void BHHighViewController::viewWillAppear(bool animated) {
  BHCurrencyStoreViewController::viewWillAppear(animated);
  if (infoButton) infoButton->setHidden(false);
}

void BHHighViewController::viewDidLayoutSubviews() {
  fillBand(bottomBackView.lock().get());
  fillBand(topBackView.lock().get());
}

void BHHighViewController::fillBand(plat::ImageView* band) {
  if (!band || !band->highlightedImage()) return;
  const plat::ImagePtr& pattern = band->highlightedImage();
  const plat::Size size = pattern->size();
  const double factor = band->frame().size.height / size.height;
  const plat::Size target{std::ceil(size.width * factor), std::ceil(size.height * factor)};
  plat::ImagePtr drawn = pattern;
  if (size != target) {
    // A band of no height, or a pattern of none, draws nothing.
    drawn = std::isfinite(factor) && target.width >= 1 && target.height >= 1 ? pattern->resized(target) : nullptr;
  }
  band->setImage(drawn ? drawn->resizable({}, plat::ResizeMode::Tile) : nullptr);
}

// ---- the coin bank ----------------------------------------------------------------------------------------------

BHCoinBankViewController::BHCoinBankViewController()
    : BHCurrencyStoreViewController({.identifier = kIdentifier,
                                     .watchAdSource = BHFreebieSource::CoinsAD,
                                     .shareSource = BHFreebieSource::CoinsShare,
                                     .openingSound = BHSound::OpenCoinShop,
                                     .showsRoomAfterClosing = true,
                                     .backgroundImage = "coin_bank_back",
                                     .titleKey = "coin_bank_title",
                                     .descriptionKey = "coin_bank_description",
                                     .watchAdKey = "coin_bank_watch_ad_text",
                                     .shareKey = "coin_bank_share_text",
                                     .infoKey = "coin_bank_info_message"}) {}

void BHCoinBankViewController::loadView() {
  BHCurrencyStoreViewController::loadView();
  backCoinView = background();
  auto coin = currencyStoresPictureView(figureArea(), "coin_bank_coin");
  coin->setAccessibilityId("BHCoinBankViewController.coin");
  view().addSubview(coin);
  leftCoin = coin;
}

void BHCoinBankViewController::viewDidLoad() {
  mirror(leftCoin.lock().get());
  tileImage(backCoinView.lock().get());
  if (infoButton) infoButton->setHidden(false);
}
