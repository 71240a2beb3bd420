#include "platform/services/Login.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/services/SecretStore.h"

using plat::AppleSignIn;
using plat::CredentialState;
using plat::LoginOutcome;
using plat::SocialIdentity;
using plat::SocialLogin;

namespace {

class LoginTest : public services_test::ServicesTest {
 protected:
  struct Answer {
    LoginOutcome outcome = LoginOutcome::Failed;
    std::optional<SocialIdentity> identity;
    std::optional<plat::Error> error;
  };

  Answer login() {
    std::optional<Answer> answer;
    SocialLogin::shared().login({"public_profile"}, true, [&](LoginOutcome o, auto identity, auto error) {
      answer = Answer{o, std::move(identity), std::move(error)};
    });
    EXPECT_FALSE(answer);
    drain();
    EXPECT_TRUE(answer);
    return answer.value_or(Answer{});
  }

  void configureIdentity() {
    set("services.social.identity.token", "EAAB-secret-token");
    set("services.social.identity.userId", "10001");
    set("services.social.identity.name", "Maria");
  }
};

struct SocialCase {
  const char* name;
  bool identity;
  const char* forcedOutcome;
  LoginOutcome outcome;
  int errorCode;  // 0: none
};

class SocialLoginOutcome : public LoginTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialLoginOutcome, AnswersAsConfigured) {
  const auto& c = GetParam();
  if (c.identity) configureIdentity();
  if (*c.forcedOutcome) set("services.social.outcome", c.forcedOutcome);
  Answer answer = login();
  EXPECT_EQ(answer.outcome, c.outcome);
  EXPECT_EQ(answer.error ? answer.error->code : 0, c.errorCode);
  bool success = c.outcome == LoginOutcome::Success;
  EXPECT_EQ(answer.identity.has_value(), success);
  EXPECT_EQ(SocialLogin::shared().currentToken().has_value(), success);
  EXPECT_TRUE(plat::Journal::shared().has("login", "login"));
  EXPECT_EQ(journalText().find("EAAB-secret-token"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SocialLoginOutcome,
                         ::testing::Values(SocialCase{"NothingConfiguredIsNotAvailable", false, "",
                                                      LoginOutcome::Failed, 1},
                                           SocialCase{"ConfiguredIdentity", true, "", LoginOutcome::Success, 0},
                                           SocialCase{"Cancelled", true, "cancelled", LoginOutcome::Cancelled, 0},
                                           SocialCase{"Failed", true, "failed", LoginOutcome::Failed, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LoginTest, TheLoginIsKeptInTheSecretStoreUntilLogout) {
  configureIdentity();
  EXPECT_EQ(login().identity, (SocialIdentity{"EAAB-secret-token", "10001", "Maria"}));
  auto kept = plat::SecretStore::shared().read("budhaven.social", "token");
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept->data, "EAAB-secret-token");

  reopen();
  auto& social = SocialLogin::shared();
  EXPECT_EQ(social.currentToken(), "EAAB-secret-token");
  EXPECT_EQ(social.currentProfile(), (SocialIdentity{"", "10001", "Maria"}));

  social.clearToken();
  EXPECT_FALSE(social.currentToken());
  EXPECT_TRUE(social.currentProfile());
  social.logout();
  EXPECT_FALSE(social.currentProfile());
}

TEST_F(LoginTest, ThePictureRequestAnswersFromSettings) {
  auto request = [this](std::string path) {
    std::optional<plat::Result<plat::Value>> result;
    SocialLogin::shared().graphRequest(std::move(path), {{"redirect", "false"}, {"type", "large"}},
                                       [&](plat::Result<plat::Value> r) { result = std::move(r); });
    drain();
    return result.value();
  };
  EXPECT_FALSE(request("/10001/picture"));

  set("services.social.pictureUrl", "https://pictures.example/10001.jpg");
  auto picture = request("/10001/picture");
  ASSERT_TRUE(picture);
  const auto* url = picture->find("data") ? picture->find("data")->find("url") : nullptr;
  ASSERT_TRUE(url);
  EXPECT_EQ(*url, plat::Value("https://pictures.example/10001.jpg"));
  EXPECT_FALSE(request("/me/friends"));
}

TEST_F(LoginTest, OnlyTheSocialNetworksOwnLinksAreHandled) {
  auto& social = SocialLogin::shared();
  EXPECT_TRUE(social.handleOpenUrl(*plat::Url::parse("fb123456://authorize?code=x"), "com.example"));
  EXPECT_FALSE(social.handleOpenUrl(*plat::Url::parse("budhaven2://x2high"), ""));
  social.settings().setAdvertiserTrackingEnabled(true);
  EXPECT_TRUE(social.settings().advertiserTrackingEnabled());
  EXPECT_EQ(plat::Journal::shared().count("login", "settings"), 1u);
}

// ---- Sign in with Apple ---------------------------------------------------------------------------------

struct AppleCase {
  const char* name;
  bool credential;
  const char* forcedOutcome;
  int errorCode;  // 0: a credential
};

class AppleSignInOutcome : public LoginTest, public ::testing::WithParamInterface<AppleCase> {};

TEST_P(AppleSignInOutcome, AnswersAsConfigured) {
  const auto& c = GetParam();
  if (c.credential) {
    set("services.apple.credential.userId", "001234.abcd");
    set("services.apple.credential.givenName", "Ana");
    set("services.apple.credential.email", "ana@example.org");
    set("services.apple.credential.identityToken", "eyJ.token");
  }
  if (*c.forcedOutcome) set("services.apple.outcome", c.forcedOutcome);
  std::optional<plat::Result<plat::AppleCredential>> result;
  AppleSignIn::shared().request(true, false, [&](plat::Result<plat::AppleCredential> r) { result = std::move(r); });
  drain();
  ASSERT_TRUE(result);
  if (c.errorCode != 0) {
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->error().code, c.errorCode);
    return;
  }
  ASSERT_TRUE(*result);
  const auto& credential = result->value();
  EXPECT_EQ(credential.userId, "001234.abcd");
  EXPECT_EQ(credential.givenName, "Ana");
  EXPECT_EQ(credential.familyName, std::nullopt);  // not configured
  EXPECT_EQ(credential.email, std::nullopt);       // not asked for
  EXPECT_EQ(std::string(credential.identityToken.begin(), credential.identityToken.end()), "eyJ.token");
}

INSTANTIATE_TEST_SUITE_P(Cases, AppleSignInOutcome,
                         ::testing::Values(AppleCase{"NothingConfiguredIsNotAvailable", false, "", 1000},
                                           AppleCase{"Configured", true, "", 0},
                                           AppleCase{"Cancelled", true, "cancelled", 1001},
                                           AppleCase{"Failed", true, "failed", 1004}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LoginTest, CredentialStateFollowsTheConfiguredUser) {
  set("services.apple.credential.userId", "001234.abcd");
  auto stateOf = [this](std::string user) {
    std::optional<CredentialState> state;
    AppleSignIn::shared().credentialState(std::move(user), [&](CredentialState s) { state = s; });
    drain();
    return state;
  };
  EXPECT_EQ(stateOf("001234.abcd"), CredentialState::Authorized);
  EXPECT_EQ(stateOf("someone.else"), CredentialState::NotFound);
  EXPECT_EQ(stateOf(""), CredentialState::NotFound);
  set("services.apple.credentialState", "revoked");
  EXPECT_EQ(stateOf("001234.abcd"), CredentialState::Revoked);
}

}  // namespace
