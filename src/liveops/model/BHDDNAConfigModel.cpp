#include "liveops/BHDDNAConfigModel.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/Json.h"

namespace {

// Reads the members of one JSON object into optional fields; the first member of the wrong type fails the object.
class Reader {
 public:
  explicit Reader(const plat::Json& json) : json_(json) {
    if (!json.is_object()) error_ = plat::makeError("BHDDNAConfigModel", "expected an object");
  }

  void read(const char* key, std::optional<int64_t>& field) {
    if (const auto* value = member(key)) {
      // A number without a fractional part; 7.5, true or "7" are not integers.
      if (value->is_number_unsigned()) {
        if (value->get<uint64_t>() <= uint64_t(INT64_MAX))
          field = int64_t(value->get<uint64_t>());
        else
          mismatch(key);
      } else if (value->is_number_integer()) {
        field = value->get<int64_t>();
      } else if (value->is_number_float() && std::trunc(value->get<double>()) == value->get<double>() &&
                 std::fabs(value->get<double>()) < 9.2e18) {
        field = static_cast<int64_t>(value->get<double>());
      } else {
        mismatch(key);
      }
    }
  }
  void read(const char* key, std::optional<bool>& field) {
    if (const auto* value = member(key)) {
      if (value->is_boolean())
        field = value->get<bool>();
      else
        mismatch(key);
    }
  }
  void read(const char* key, std::optional<std::string>& field) {
    if (const auto* value = member(key)) {
      if (value->is_string())
        field = value->get<std::string>();
      else
        mismatch(key);
    }
  }
  template <class Model>
  void read(const char* key, std::optional<Model>& field) {
    if (const auto* value = member(key)) {
      auto nested = Model::decode(*value);
      if (nested)
        field = std::move(*nested);
      else if (!error_)
        error_ = plat::makeError("BHDDNAConfigModel", std::string(key) + ": " + nested.error().message);
    }
  }

  template <class Model>
  plat::Result<Model> finish(Model model) {
    if (error_) return *error_;
    return model;
  }

 private:
  // Absent and null members alike give no value; nothing is read once the object has failed.
  const plat::Json* member(const char* key) const {
    if (error_) return nullptr;
    auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  void mismatch(const char* key) {
    error_ = plat::makeError("BHDDNAConfigModel", std::string(key) + ": value of the wrong type");
  }

  const plat::Json& json_;
  std::optional<plat::Error> error_;
};

}  // namespace

plat::Result<BHDDNAButtonModel> BHDDNAButtonModel::decode(const plat::Json& json) {
  Reader reader(json);
  BHDDNAButtonModel model;
  reader.read("appButtonCampaignID", model.appButtonCampaignID);
  reader.read("appButtonFreq", model.appButtonFreq);
  reader.read("appButtonImage", model.appButtonImage);
  reader.read("appButtonText", model.appButtonText);
  reader.read("appButtonUrl", model.appButtonUrl);
  return reader.finish(std::move(model));
}

plat::Result<BHDDNACFButtonModel> BHDDNACFButtonModel::decode(const plat::Json& json) {
  Reader reader(json);
  BHDDNACFButtonModel model;
  reader.read("cfButtonCampaignID", model.cfButtonCampaignID);
  reader.read("cfButtonFreq", model.cfButtonFreq);
  reader.read("cfButtonImage", model.cfButtonImage);
  reader.read("cfButtonText", model.cfButtonText);
  reader.read("cfButtonUrl", model.cfButtonUrl);
  return reader.finish(std::move(model));
}

plat::Result<BHDDNAEventModel> BHDDNAEventModel::decode(const plat::Json& json) {
  Reader reader(json);
  BHDDNAEventModel model;
  reader.read("currentEventName", model.currentEventName);
  reader.read("eventEndDate", model.eventEndDate);
  return reader.finish(std::move(model));
}

plat::Result<BHLaunchPopupModel> BHLaunchPopupModel::decode(const plat::Json& json) {
  Reader reader(json);
  BHLaunchPopupModel model;
  reader.read("type", model.type);
  reader.read("popUpImage", model.popUpImage);
  reader.read("button1Url", model.button1Url);
  reader.read("button2Url", model.button2Url);
  reader.read("cooldown", model.cooldown);
  reader.read("campaign", model.campaign);
  return reader.finish(std::move(model));
}

plat::Result<BHDDNAConfigModel> BHDDNAConfigModel::decode(const plat::Json& json) {
  Reader reader(json);
  BHDDNAConfigModel model;
  reader.read("adsCooldown", model.adsCooldown);
  reader.read("adsFrequency", model.adsFrequency);
  reader.read("privacyPopUp", model.privacyPopUp);
  reader.read("quillonButton", model.quillonButton);
  reader.read("marrowbyButton", model.marrowbyButton);
  reader.read("spoonfulButton", model.spoonfulButton);
  reader.read("keepsakeButton", model.keepsakeButton);
  reader.read("brickbeatButton", model.brickbeatButton);
  reader.read("attPrompt", model.attPrompt);
  reader.read("attCustom", model.attCustom);
  reader.read("appButton", model.appButton);
  reader.read("cfButton", model.cfButton);
  reader.read("currentAppEvent", model.currentAppEvent);
  reader.read("launchPopUp", model.launchPopUp);
  return reader.finish(std::move(model));
}
