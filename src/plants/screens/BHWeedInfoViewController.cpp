#include "plants/BHWeedInfoViewController.h"

#include "app/BHShowRoom.h"
#include "plants/BHPlantsCell.h"
#include "platform/core/Strings.h"
#include "progression/PolaroidView.h"

namespace {

// The card lays its parts out by shares of its own size.
class InfoCard : public plat::View {
 public:
  plat::View* type = nullptr;
  plat::View* polaroid = nullptr;
  plat::View* title = nullptr;
  plat::View* description = nullptr;
  plat::View* ok = nullptr;
  plat::View* addEdible = nullptr;

  void layoutSubviews() override {
    plat::View::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    type->setFrame(plat::Rect(w * 0.05, h * 0.03, w * 0.9, h * 0.08));
    polaroid->setFrame(plat::Rect(w * 0.15, h * 0.12, w * 0.7, h * 0.42));
    title->setFrame(plat::Rect(w * 0.05, h * 0.56, w * 0.9, h * 0.08));
    description->setFrame(plat::Rect(w * 0.08, h * 0.64, w * 0.84, h * 0.2));
    ok->setFrame(plat::Rect(w * 0.3, h * 0.86, w * 0.4, h * 0.1));
    addEdible->setFrame(plat::Rect(w * 0.72, h * 0.86, w * 0.22, h * 0.1));
  }
};

std::string weedInfoText(const std::string& key) { return plat::Localizer::shared().text(key); }

}  // namespace

void BHWeedInfoViewController::loadView() {
  plat::ViewController::loadView();
  view().setBackgroundColor(plat::Color::black(0.6));

  auto card = std::make_shared<InfoCard>();
  backgroundView = card;
  card->setAccessibilityId("weedInfo.card");
  card->setBackgroundColor(plat::Color::rgb255(250, 244, 228));
  card->layer().setCornerRadius(12);
  card->setConstraintsDriveFrame(true);
  view().addSubview(card);
  plat::Constraint::make(*card, plat::Attr::CenterX, &view(), plat::Attr::CenterX);
  plat::Constraint::make(*card, plat::Attr::CenterY, &view(), plat::Attr::CenterY);
  backgroundViewWidth = plat::Constraint::make(*card, plat::Attr::Width, &view(), plat::Attr::Width, 0.8);
  backgroundViewAspectRatio = plat::Constraint::make(*card, plat::Attr::Height, card.get(), plat::Attr::Width, 1.3);

  contentView = std::make_shared<plat::View>();
  card->addSubview(contentView);
  typeLabel = std::make_shared<plat::Label>();
  titleLabel = std::make_shared<plat::Label>();
  descriptionLabel = std::make_shared<plat::Label>();
  typeLabel->setAccessibilityId("weedInfo.type");
  titleLabel->setAccessibilityId("weedInfo.title");
  descriptionLabel->setAccessibilityId("weedInfo.description");
  descriptionLabel->setNumberOfLines(0);
  for (const auto& label : {typeLabel, titleLabel, descriptionLabel}) {
    label->setAlignment(plat::TextAlignment::Center);
    card->addSubview(label);
  }
  polaroidBackground = std::make_shared<PolaroidView>();
  polaroidBackground->setBackgroundColor(plat::Color::white());
  card->addSubview(polaroidBackground);
  imageBackgroundView = std::make_shared<plat::ImageView>();
  imageBackgroundView->setAccessibilityId("weedInfo.picture");
  imageBackgroundView->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  polaroidBackground->addSubview(imageBackgroundView);
  weedImageView = imageBackgroundView;
  okButton = std::make_shared<plat::Button>();
  okButton->setAccessibilityId("weedInfo.ok");
  // The button's default white title would vanish on the pale card.
  okButton->setTitleColor(plat::Color::rgb255(60, 53, 53));
  okButton->addAction(this, "ok", plat::ControlEvent::TouchUpInside, [this](plat::Control&) {
    if (auto receiver = delegate.lock()) receiver->weedInfoClosed(*this);
    dismissToRooms(*this);
  });
  addEdibleButton = std::make_shared<plat::Button>();
  addEdibleButton->setAccessibilityId("weedInfo.addEdible");
  card->addSubview(okButton);
  card->addSubview(addEdibleButton);
  card->type = typeLabel.get();
  card->polaroid = polaroidBackground.get();
  card->title = titleLabel.get();
  card->description = descriptionLabel.get();
  card->ok = okButton.get();
  card->addEdible = addEdibleButton.get();
}

void BHWeedInfoViewController::viewDidLoad() {
  addEdibleButton->setHidden(true);
  configureContent();
  okButton->setTitle(weedInfoText("ok_button"));
}

void BHWeedInfoViewController::fill(const std::string& image, const std::string& typeKey, const std::string& titleKey,
                                    const std::string& descriptionKey) {
  imageBackgroundView->setImage(plantPicture(image, {200, 200}));
  imageBackgroundView->setFrame(polaroidBackground->bounds());
  typeLabel->setText(weedInfoText(typeKey));
  titleLabel->setText(weedInfoText(titleKey));
  descriptionLabel->setText(weedInfoText(descriptionKey));
}

void BHWeedInfoViewController::configureContent() {
  if (weedInfo == BHWeedInfo::Weed) {
    fill("weed_info", "weed_info_type", "weed_info_title", "weed_info_description");
  } else if (weedInfo == BHWeedInfo::AlienWeed) {
    fill("alien_weed_info", "alien_weed_info_type", "alien_weed_info_title", "alien_weed_info_description");
  } else if (edibleInfo) {
    const std::string id(key(*edibleInfo));
    fill(id + "_info", id + "_info_type", id + "_info_title", id + "_info_description");
  } else if (plasmaInfo) {
    fill("asteroid_info", "plasma_info_type", "no_asteroids_title", "no_asteroids_message");
  }
}
