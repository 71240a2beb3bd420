#include "app/GameSettings.h"

namespace {

using SettingKind = plat::Settings::Kind;

constexpr plat::Settings::Known kGameKeys[] = {
    {"app.storeId", "the game's id in the app store"},
    {"app.storePageUrl", "the address of the store page, before the id (the \"rate us\" link)"},
    {"app.shareUrl", "the address shared with a picture"},
    {"links.privacyPolicy", "the privacy policy's address (pause screen)"},
    {"links.terms", "the terms of service's address (pause screen)"},
    {"links.faq", "the FAQ's address (pause screen)"},
    {"links.music", "the soundtrack's page (the shop's Vinyl tab)"},
    {"social.*.appUrl", "the game's page in a network's app (facebook, instagram, twitter, tiktok)"},
    {"social.*.webUrl", "the game's page on a network's web site (facebook, instagram, twitter, tiktok)"},
    {"links.invite.host", "the host of friend-invite links"},
    {"friends.refusedNameWord", "the word a player's name may not contain, in any case (profile screen)"},
    {"support.feedbackAddress", "the e-mail address of the feedback link (pause screen)"},
    {"support.mailAddress", "the e-mail address of support mails"},
    {"push.maxGiftAmount", "the largest cash or item gift of a push notification (and the most cash one may take back)",
     SettingKind::WholeNumber},
    {"liveops.ads.sdkKey", "the ad mediation key"},
    {"liveops.ads.rewardedUnit", "the rewarded ad unit"},
    {"liveops.analytics.projectId", "the analytics project"},
    {"liveops.analytics.environmentKey", "the analytics environment key"},
    {"liveops.analytics.collectUrl", "the analytics collect address"},
    {"liveops.analytics.configUrl", "the analytics engagement address"},
    {"vinyl.*.store_link", "the store address of a record"},
    {"vinyl.*.stream_link", "the streaming address of a record"},
    {"promoApps.*.storeUrl", "the store page of a promoted app (https)"},
    {"login.autoEnter",
     "the start screen enters the game at once, as \"Continue\" would (on headless, off in the window)",
     SettingKind::Flag},
    {"debug.basketballScoreButtons",
     "the basketball screen's buttons that set the best score (100, 300, 420, 0) and restart its tutorial",
     SettingKind::Flag},
};

}  // namespace

std::span<const plat::Settings::Known> gameSettingKeys() { return kGameKeys; }
