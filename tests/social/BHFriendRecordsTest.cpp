// The friends records read strictly: required members missing, null or of another type fail the whole reply with
// the kind and place of the failure; optional ones may be missing or null; extra members are ignored.
#include "social/BHFriendRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/BHNetwork.h"
#include "platform/core/Calendar.h"
#include "platform/core/Json.h"
#include "social/BHInviteModel.h"
#include "support/GameTest.h"

namespace {

using Kind = BHDecodingError::Kind;

class BHFriendRecordsTest : public testing_support::GameTest {};

plat::Json friendEntry() {
  return plat::Json::parse(R"({"cash":10,"weed":2,"alien_weed":3,"shroom":0,"recently_visited":false,"game_id":1002,
      "name":"Ann","level":7,"os":"iOS","avatar":"Pothead","status":"ok","dt":1700000000})");
}

std::string listReply(const plat::Json& entry) {
  return plat::json::compact({{"result", "ok"}, {"fb_linked", false}, {"data", plat::Json::array({entry})}});
}

TEST_F(BHFriendRecordsTest, AFriendsListEntryNeedsItsRequiredMembersOnly) {
  struct Case {
    const char* what;
    std::function<void(plat::Json&)> change;
    std::optional<Kind> failure;  // none: it decodes
    const char* path;
  };
  const Case cases[] = {
      {"the required members alone", [](plat::Json&) {}, std::nullopt, ""},
      {"every optional member null",
       [](plat::Json& e) {
         for (const char* key :
              {"coins", "bestScore", "skatersBestScore", "never_visited", "social_id", "user_name", "id", "vip", "fb"})
           e[key] = nullptr;
       },
       std::nullopt, ""},
      {"extra members", [](plat::Json& e) { e["shoe_size"] = 44; }, std::nullopt, ""},
      {"no status", [](plat::Json& e) { e.erase("status"); }, Kind::keyNotFound, "data[0]"},
      {"no dt", [](plat::Json& e) { e.erase("dt"); }, Kind::keyNotFound, "data[0]"},
      {"null name", [](plat::Json& e) { e["name"] = nullptr; }, Kind::valueNotFound, "data[0].name"},
      {"a level of 12.5", [](plat::Json& e) { e["level"] = 12.5; }, Kind::typeMismatch, "data[0].level"},
      {"a text game id", [](plat::Json& e) { e["game_id"] = "1002"; }, Kind::typeMismatch, "data[0].game_id"},
      {"a number as social id", [](plat::Json& e) { e["social_id"] = 5; }, Kind::typeMismatch, "data[0].social_id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::Json entry = friendEntry();
    c.change(entry);
    auto reply = bhDecodeReply<BHNewFriendsCommonResponceModel>(listReply(entry));
    if (!c.failure) {
      ASSERT_TRUE(reply) << reply.error().context();
      EXPECT_EQ(reply->data.at(0).name, "Ann");
      EXPECT_FALSE(reply->data.at(0).social_id);
      continue;
    }
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().kind, *c.failure);
    EXPECT_EQ(reply.error().codingPath, c.path);
  }
}

TEST_F(BHFriendRecordsTest, SearchHitsInvitesAndVisitsKeepTheirOwnRequiredMembers) {
  struct Case {
    const char* json;
    bool decodes;
  };
  const Case hits[] = {
      {R"({"result":"ok","data":[{"level":3,"os":"iOS","avatar":"","status":"available","vip":false}]})", true},
      {R"({"result":"ok","data":[{"level":3,"os":"iOS","avatar":"","status":"available"}]})", false},
      {R"({"result":"ok"})", false},
  };
  for (const auto& c : hits)
    EXPECT_EQ(bhDecodeReply<BHSearchNewFriendsCommonResponceModel>(c.json).ok(), c.decodes) << c.json;
  const Case visits[] = {
      {R"({"result":"ok","data":[{"social_id":"s1","visitor_name":"Bo","visit_time":1700000000,"is_new":true,
          "avatar":"Lion"}]})",
       true},
      {R"({"result":"ok","data":[{"social_id":"s1","visitor_name":"Bo","visit_time":"now","is_new":true,
          "avatar":"Lion"}]})",
       false},
      {R"({"result":"ok","data":[{"social_id":"s1","visitor_name":"Bo","visit_time":1.5,"avatar":"Lion"}]})", false},
  };
  for (const auto& c : visits) EXPECT_EQ(bhDecodeReply<BHVisitLogsModel>(c.json).ok(), c.decodes) << c.json;
  const Case ids[] = {
      {R"({"result":"ok","data":{"social_id":"s42"}})", true},
      {R"({"result":"ok","data":{"social_id":42}})", false},
      {R"({"result":"ok","data":"s42"})", false},
  };
  for (const auto& c : ids) EXPECT_EQ(bhDecodeReply<BHSocialIDModel>(c.json).ok(), c.decodes) << c.json;
}

TEST_F(BHFriendRecordsTest, InvitationsWriteTheirMembersInOrderLeavingOutAbsentOnes) {
  const std::vector<BHInviteModel> invites{
      {.name = std::nullopt, .level = 4, .os = "iOS", .request_id = 9},
      {.name = "Ann", .level = 2, .os = "android", .avatar = "Lion", .request_id = 10, .vip = true}};
  const std::string text = BHInviteModel::encodeList(invites);
  EXPECT_EQ(text, R"([{"level":4,"os":"iOS","request_id":9,"vip":false},)"
                  R"({"name":"Ann","level":2,"os":"android","avatar":"Lion","request_id":10,"vip":true}])");
  auto back = BHInviteModel::decodeList(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at(1).avatar, "Lion");
  EXPECT_EQ(BHInviteModel::encodeList({}), "[]");
}

TEST_F(BHFriendRecordsTest, StatusesAreExactWords) {
  EXPECT_EQ(inviteStatusFrom("pending"), BHInviteStatus::pending);
  EXPECT_EQ(inviteStatusFrom("available"), BHInviteStatus::available);
  EXPECT_FALSE(inviteStatusFrom("Pending"));
  EXPECT_FALSE(inviteStatusFrom(""));
  EXPECT_EQ(inviteStatusText(BHInviteStatus::ok), "OK");
  EXPECT_EQ(inviteStatusText(BHInviteStatus::pending), "PENDING");
}

TEST_F(BHFriendRecordsTest, DecodingFailuresReadAsTheirKindPlaceAndSentence) {
  auto missing = bhDecodeReply<BHSocialIDModel>(R"({"result":"ok"})");
  ASSERT_FALSE(missing);
  const std::string text = BHNetwork::logDecodingError(missing.error());
  EXPECT_TRUE(text.starts_with("Error: data.\n\n Description: ")) << text;
  EXPECT_TRUE(text.ends_with("because it is missing.")) << text;

  auto mistyped = bhDecodeReply<BHSocialIDModel>(R"({"result":7,"data":{"social_id":"s"}})");
  ASSERT_FALSE(mistyped);
  EXPECT_TRUE(BHNetwork::logDecodingError(mistyped.error()).starts_with("Error: String.\n\n Description: at result"));

  auto garbage = bhDecodeReply<BHSocialIDModel>("not json");
  ASSERT_FALSE(garbage);
  EXPECT_EQ(garbage.error().kind, Kind::dataCorrupted);
  EXPECT_TRUE(BHNetwork::logDecodingError(garbage.error()).starts_with("Error: at the top: The given data"));
}

TEST_F(BHFriendRecordsTest, AVisitTimeReadsInTheDevicesZone) {
  const BHLogModel visit{.visit_time = 1700000000};  // 2023-11-14 22:13:20 UTC
  const std::string saved = plat::TimeZone::current();
  plat::TimeZone::setCurrent("UTC");
  EXPECT_EQ(visit.timeText(), "2023-11-14  22:13");
  plat::TimeZone::setCurrent("Europe/Berlin");
  EXPECT_EQ(visit.timeText(), "2023-11-14  23:13");
  plat::TimeZone::setCurrent(saved);
}

}  // namespace
