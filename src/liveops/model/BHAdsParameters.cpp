#include "liveops/BHAdsParameters.h"

#include <utility>

#include "common/Shared.h"

namespace {

// Keeps a present value in `field` and reports it under `key`; an absent one changes neither.
template <class T>
void take(const std::optional<T>& value, std::optional<T>& field, plat::Value::Dict& report, const char* key) {
  if (!value) return;
  field = value;
  report[key] = *value;
}

}  // namespace

BHAdsParameters& BHAdsParameters::shared() {
  return game::Shared<BHAdsParameters>::get([] { return new BHAdsParameters(); });
}

void BHAdsParameters::resetShared() { game::Shared<BHAdsParameters>::reset(); }

plat::PassthroughSubject<BHLiveEffect>& BHAdsParameters::effects() {
  static auto& subject = *new plat::PassthroughSubject<BHLiveEffect>();
  return subject;
}

void BHAdsParameters::update(const BHDDNAConfigModel& model, const plat::Value::Dict& playerParameters) {
  if (model.attPrompt) attPrompt = *model.attPrompt;
  if (model.attCustom) attCustom = *model.attCustom;
  updateAds(model, playerParameters);
  if (model.quillonButton) visibility.quillon = *model.quillonButton;
  if (model.marrowbyButton) visibility.marrowby = *model.marrowbyButton;
  if (model.brickbeatButton) visibility.brickbeat = *model.brickbeatButton;
  if (model.keepsakeButton) visibility.keepsake = *model.keepsakeButton;
  if (model.spoonfulButton) visibility.spoonful = *model.spoonfulButton;
  updateEvent(model.currentAppEvent);
  updatePromoButtons(model.appButton, model.cfButton, playerParameters);
  updateFirstLaunchPopup(model.launchPopUp);
  attParametersLoaded = true;
}

void BHAdsParameters::updateAds(const BHDDNAConfigModel& model, plat::Value::Dict report) {
  if (model.adsCooldown) {
    report["adsCooldown"] = *model.adsCooldown;
    adsCooldown = *model.adsCooldown;
  }
  if (model.adsFrequency) {
    report["adsFrequency"] = *model.adsFrequency;
    adsFrequency = *model.adsFrequency;
    if (model.adsCooldown) effects().send(live_effect::Analytics{"adsFreqSet", true, std::move(report)});
  }
}

void BHAdsParameters::updateEvent(const std::optional<BHDDNAEventModel>& event) {
  if (!event) return;
  if (event->currentEventName && event->eventEndDate) {
    currentEventName = event->currentEventName;
    eventEndDateString = event->eventEndDate;
    eventsWasLoaded = true;
  }
  effects().send(live_effect::EventChanged{});
}

void BHAdsParameters::updatePromoButtons(const std::optional<BHDDNAButtonModel>& app,
                                         const std::optional<BHDDNACFButtonModel>& cf, plat::Value::Dict report) {
  if (app) {
    take(app->appButtonUrl, appButtonUrl, report, "appButtonUrl");
    take(app->appButtonFreq, appButtonFreq, report, "appButtonFreq");
    take(app->appButtonText, appButtonText, report, "appButtonText");
    take(app->appButtonImage, appButtonImage, report, "appButtonImage");
    take(app->appButtonCampaignID, appButtonCampaignID, report, "appButtonCampaignID");
  }
  if (cf) {
    take(cf->cfButtonUrl, cfButtonUrl, report, "cfButtonURL");
    take(cf->cfButtonFreq, cfButtonFreq, report, "cfButtonFreq");
    take(cf->cfButtonText, cfButtonText, report, "cfButtonText");
    take(cf->cfButtonImage, cfButtonImage, report, "cfButtonImage");
    take(cf->cfButtonCampaignID, cfButtonCampaignID, report, "cfButtonCampaignID");
  }
  if (app || cf) effects().send(live_effect::Analytics{"getMyAppSet", false, std::move(report)});
}

void BHAdsParameters::updateFirstLaunchPopup(const std::optional<BHLaunchPopupModel>& popup) {
  if (!popup) return;
  firstLaunchPopupType = popup->type;
  firstLaunchPopupBackgroundImageURL = popup->popUpImage;
  firstLaunchPopupButton1URL = popup->button1Url;
  firstLaunchPopupButton2URL = popup->button2Url;
  if (popup->cooldown) firstLaunchCooldown = *popup->cooldown;
  if (popup->campaign) firstLaunchCampaign = *popup->campaign;
  effects().send(live_effect::FirstLaunchPopupChanged{});
}
