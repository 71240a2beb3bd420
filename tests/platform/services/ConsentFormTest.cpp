#include "platform/services/ConsentForm.h"

#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"

namespace {

using plat::ConsentForm;

class ConsentFormTest : public services_test::ServicesTest {
 protected:
  std::optional<plat::Error> update() {
    bool answered = false;
    std::optional<plat::Error> error;
    ConsentForm::shared().requestInfoUpdate([&](std::optional<plat::Error> e) {
      answered = true;
      error = std::move(e);
    });
    EXPECT_FALSE(answered) << "the answer comes on a later turn";
    drain();
    EXPECT_TRUE(answered);
    return error;
  }
};

TEST_F(ConsentFormTest, AnUpdateReportsTheConfiguredStatusOrFails) {
  struct Case {
    std::optional<std::string> status, error;
    ConsentForm::Status expected;
  };
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt, ConsentForm::Status::NotRequired},
      {"required", std::nullopt, ConsentForm::Status::Required},
      {"obtained", std::nullopt, ConsentForm::Status::Obtained},
      {"nonsense", std::nullopt, ConsentForm::Status::NotRequired},
      {"required", "no consent service", ConsentForm::Status::Unknown},
  };
  for (const auto& c : cases) {
    reopen();
    set("services.consent.status", c.status.value_or(""));
    set("services.consent.error", c.error.value_or(""));
    auto error = update();
    EXPECT_EQ(error.has_value(), c.error.has_value()) << c.status.value_or("-");
    EXPECT_EQ(ConsentForm::shared().status(), c.expected) << c.status.value_or("-");
  }
}

}  // namespace
