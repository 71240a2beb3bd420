#include "app/BHPrivacyPolicyPopUpViewController.h"

#include <cmath>

#include "app/BHAppWindow.h"
#include "app/BHPauseViewController.h"
#include "app/ViewHelpers.h"
#include "backend/BHLoginViewController.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/core/Url.h"
#include "platform/draw/Painter.h"
#include "platform/services/System.h"
#include "platform/view/Application.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "ui/PopUpLog.h"

namespace {

constexpr char kLinkWords[] = "Privacy Policy";
constexpr char kPopUpName[] = "the privacy question";

}  // namespace

void OutLineLabel::drawText(plat::Painter& painter, const plat::Rect& rect) {
  if (text().empty()) return;
  plat::TextContainer container;
  container.size = rect.size;
  container.maximumLines = numberOfLines();
  container.lineBreak = lineBreakMode();
  const plat::AttributedString base = effectiveText();
  plat::TextLayout layout(base, container);
  const plat::Rect used = layout.usedRect();
  const plat::Point origin{rect.origin.x, rect.origin.y + (rect.size.height - used.size.height) / 2};
  plat::StrokeStyle stroke;
  stroke.width = outlineSize;
  stroke.join = plat::LineJoin::Round;
  painter.strokeText(layout, origin, stroke, outlineColor);
  painter.drawText(layout, origin);
  if (!range) return;
  plat::AttributedString linked = base;
  plat::TextAttributes white;
  white.foreground = plat::Color::white();
  white.underlineColor = plat::Color::white();
  white.underline = true;
  linked.addAttributes(*range, white);
  painter.drawText(plat::TextLayout(linked, container), origin);
}

void BHPrivacyPolicyPopUpViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black(0.6));
  const double w = std::min(300.0, bounds.size.width - 20), h = 240;
  auto panel =
      std::make_shared<plat::View>(plat::Rect({(bounds.size.width - w) / 2, (bounds.size.height - h) / 2}, {w, h}));
  panel->setBackgroundColor(plat::Color::rgb255(30, 40, 60));
  panel->layer().setCornerRadius(12);
  titleLable = std::make_shared<BHOutlineLabel>(plat::Rect({10, 14}, {w - 20, 30}));
  titleLable->setAccessibilityId("privacy.title");
  titleLable->setAlignment(plat::TextAlignment::Center);
  titleLable->setTextColor(plat::Color::white());
  descriptionLabel = std::make_shared<OutLineLabel>(plat::Rect({16, 52}, {w - 32, 110}));
  descriptionLabel->setAccessibilityId("privacy.message");
  descriptionLabel->setNumberOfLines(0);
  descriptionLabel->setLineBreakMode(plat::LineBreak::WordWrap);
  descriptionLabel->setAlignment(plat::TextAlignment::Center);
  auto ok = std::make_shared<plat::Button>(plat::Rect({w / 2 - 60, h - 62}, {120, 44}));
  ok->setAccessibilityId("privacy.ok");
  ok->setTitle("OK");
  ok->setBackgroundColor(plat::Color::rgb255(60, 160, 60));
  ok->addAction(this, "ok", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { okAction(); });
  panel->addSubview(titleLable);
  panel->addSubview(descriptionLabel);
  panel->addSubview(ok);
  root->addSubview(panel);
  setView(root);
}

void BHPrivacyPolicyPopUpViewController::viewDidLoad() {
  const double size = std::round(BHUIConfig::widthScale() * BHUIConfig::iPadFactor() * 10);
  descriptionLabel->setFont(plat::Font::named("DINPro-Black", size));
  descriptionLabel->setTextColor(colorFromHexString("92A9C9"));
  auto& strings = plat::Localizer::shared();
  titleLable->setText(plat::text::upper(strings.text("privacy_policy_title_format")));
  const std::string message = strings.text("privacy_policy_message_format", "config", "");
  if (const size_t at = message.find(kLinkWords); at != std::string::npos) {
    privacyPolicyTextRange =
        plat::Range16{plat::text::utf16Length(message.substr(0, at)), plat::text::utf16Length(kLinkWords)};
    descriptionLabel->range = privacyPolicyTextRange;
  }
  recordEvent("privacyPopUpShown", false);
  descriptionLabel->setText(message);
  auto tap = std::make_shared<plat::TapGesture>();
  tap->addAction([this](plat::GestureRecognizer& g) {
    if (g.state() == plat::GestureState::Ended) openPrivacyPolicyWithGesture(static_cast<plat::TapGesture&>(g));
  });
  descriptionLabel->setUserInteractionEnabled(true);
  descriptionLabel->addGestureRecognizer(tap);
}

void BHPrivacyPolicyPopUpViewController::viewDidAppear(bool) { logPopUpShown(kPopUpName, view().find("privacy.ok")); }

void BHPrivacyPolicyPopUpViewController::viewDidDisappear(bool) { logPopUpGone(kPopUpName); }

void BHPrivacyPolicyPopUpViewController::openPrivacyPolicyWithGesture(const plat::TapGesture& tap) {
  if (!privacyPolicyTextRange) return;
  if (!tapHitsTextRange(tap, *descriptionLabel, *privacyPolicyTextRange)) return;
  auto url = plat::Url::parse(BHPauseViewController::privacyPolicyAddress());
  if (url && url->scheme == "https") plat::Application::shared().open(*url);
}

void BHPrivacyPolicyPopUpViewController::recordEvent(const char* name, bool agreed) {
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  parameters["thumbAdvID"] = agreed ? plat::Tracking::advertisingId() : std::string();
  BHDDNAEventSender::shared().recordEvent(name, false, std::move(parameters));
}

void BHPrivacyPolicyPopUpViewController::okAction() {
  plat::Defaults::standard().set("kInOptinShowed", true);
  recordEvent("privacyAccepted", true);
  BHProfile::user()->setAdoptionAgreementDate(plat::now().sinceEpoch);
  // Links and activities that came while the terms were open run once the pop-up has gone.
  dismiss(true, [] {
    auto root = BHAppWindow::shared().rootController();
    if (auto* login = dynamic_cast<BHLoginViewController*>(root.get())) login->runPendingActions();
  });
}
