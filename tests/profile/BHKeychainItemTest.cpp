#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/SecretStore.h"
#include "profile/BHKeychainItem.h"
#include "profile/ProfileFixture.h"

namespace {

using namespace profile_test;

class BHKeychainItemTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    plat::SecretStore::install(nullptr);
  }
  void TearDown() override {
    plat::SecretStore::install(nullptr);
    ProfileFixture::TearDown();
  }
  static std::optional<std::string> read(std::string_view account) {
    auto value = BHKeychainItem(account).readItem();
    if (!value) {
      EXPECT_EQ(value.error(), KeychainError::noPassword);
      return std::nullopt;
    }
    return *value;
  }
};

// A store that fails every write, to see a failure reported and nothing leaked.
class FailingStore : public plat::MemorySecretStore {
 public:
  Status save(const Item&) override { return Status::Failure; }
};

TEST_F(BHKeychainItemTest, SavingAddsThenReplacesOneItem) {
  EXPECT_FALSE(read(BHKeychainItem::userIdentifier)) << "a missing item is noPassword, not a store failure";
  BHKeychainItem item(BHKeychainItem::userIdentifier);
  ASSERT_TRUE(item.saveItem("001234.abcd"));
  ASSERT_TRUE(item.saveItem("001234.efgh"));
  EXPECT_EQ(read(BHKeychainItem::userIdentifier), "001234.efgh");
  ASSERT_TRUE(BHKeychainItem(BHKeychainItem::userFirstName).saveItem(""));
  EXPECT_EQ(read(BHKeychainItem::userFirstName), "") << "an empty text is a value";
}

TEST_F(BHKeychainItemTest, SignOutForgetsTheIdentifierAndEmailButKeepsTheNames) {
  for (auto account : {BHKeychainItem::userIdentifier, BHKeychainItem::userFirstName, BHKeychainItem::userLastName,
                       BHKeychainItem::userEmail})
    ASSERT_TRUE(BHKeychainItem(account).saveItem(std::string(account) + "-value"));

  BHKeychainItem::deleteAppleUser();
  EXPECT_FALSE(read(BHKeychainItem::userIdentifier));
  EXPECT_FALSE(read(BHKeychainItem::userEmail));
  EXPECT_EQ(read(BHKeychainItem::userFirstName), "userFirstName-value");
  EXPECT_EQ(read(BHKeychainItem::userLastName), "userLastName-value");

  BHKeychainItem::saveUserEmail("me@example.org");
  EXPECT_EQ(read(BHKeychainItem::userEmail), "me@example.org");
  BHKeychainItem::saveUserEmail(std::nullopt);
  EXPECT_FALSE(read(BHKeychainItem::userEmail));
}

TEST_F(BHKeychainItemTest, TheDetailsStayOutOfTheDefaultsStoreAndTheLog) {
  plat::LogCapture log;
  BHKeychainItem::saveUserLastName("Secretname");
  EXPECT_TRUE(stored().empty()) << "nothing reaches the defaults store";

  plat::SecretStore::install(std::make_shared<FailingStore>());
  BHKeychainItem::saveUserEmail("hidden@example.org");
  EXPECT_EQ(BHKeychainItem(BHKeychainItem::userEmail).saveItem("x").error(), KeychainError::unhandledError);
  bool reported = false;
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.message.find("hidden@example.org"), std::string::npos);
    EXPECT_EQ(line.message.find("Secretname"), std::string::npos);
    reported = reported || line.message == "Unable to save userEmail to keychain.";
  }
  EXPECT_TRUE(reported);
}

TEST_F(BHKeychainItemTest, UnreadableDataIsReportedAndNotOverwritten) {
  BHKeychainItem item(BHKeychainItem::userLastName);
  plat::SecretStore::shared().save({item.service, item.account, std::nullopt, std::string("\xff\xfe", 2)});
  EXPECT_EQ(item.readItem().error(), KeychainError::unexpectedPasswordData);
  EXPECT_EQ(item.saveItem("Smith").error(), KeychainError::unexpectedPasswordData);
  EXPECT_EQ(plat::SecretStore::shared().read(item.service, item.account)->data, std::string("\xff\xfe", 2));
}

}  // namespace
