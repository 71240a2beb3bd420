// The support mail: the player's ids, the build and the device, and what went wrong, as a mail link the
// desktop's mail program opens.
#include <array>
#include <string>

#include "app/BHAppDelegate.h"
#include "app/UIDevice.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/services/System.h"
#include "platform/view/Screen.h"
#include "profile/BHKeychainItem.h"
#include "profile/BHProfile.h"

namespace {

// The only details of a failed request a mail may carry; tokens, keys and bodies stay out whatever the
// caller put in the dictionary.
constexpr std::array<const char*, 3> kErrorDetails{"request", "status", "message"};

std::string errorDescription(const plat::Value::Dict& errorInfo) {
  std::string text;
  for (const char* key : kErrorDetails) {
    auto it = errorInfo.find(key);
    if (it != errorInfo.end()) text += std::string(key) + ": " + plainText(it->second) + "\n";
  }
  return text;
}

}  // namespace

std::string BHAppDelegate::supportMailSubject() { return "Budhaven 2 iOS " + BHConfig::appVersion() + " Feedback"; }

std::string BHAppDelegate::supportMailBody(const plat::Value::Dict& errorInfo) const {
  auto user = BHProfile::user();
  const std::string facebookLine = user->fbUserID().empty() ? "guest" : user->fbUserID();
  std::string appleLine;
  if (user->fbUserID().empty()) {
    if (auto identifier = BHKeychainItem(BHKeychainItem::userIdentifier).readItem()) {
      appleLine = "\n Apple ID: " + *identifier;
    }
  }
  const auto& device = plat::Device::current();
  return "\n\n\nGame ID: " + user->gameId() + "\nVersion: " + BHConfig::versionText() +
         "\nOS: " + device.systemVersion + "\nFacebook ID: " + facebookLine +
         "\nDDNA ID: " + BHDDNAEventSender::shared().userId() + "\nModel: " + UIDevice::modelName() + " " + appleLine +
         " \nError description:\n" + errorDescription(errorInfo);
}

void BHAppDelegate::sendSupportMail(const plat::Value::Dict& errorInfo) {
  // Every field is encoded strictly (unreserved characters only), so nothing in it can add a recipient, a
  // header or another field to the link.
  using plat::Url;
  const std::string link =
      "mailto:?to=" +
      Url::percentEncode(plat::Settings::shared().get("support.mailAddress", ""), Url::CharSet::Unreserved) +
      "&subject=" + Url::percentEncode(supportMailSubject(), Url::CharSet::Unreserved) +
      "&body=" + Url::percentEncode(supportMailBody(errorInfo), Url::CharSet::Unreserved);
  auto url = Url::parse(link);
  if (!url) {
    plat::logWarning("support mail: the mail link could not be built");
    return;
  }
  plat::UrlOpener::shared().open(*url);
}
