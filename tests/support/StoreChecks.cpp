#include "support/StoreChecks.h"

#include <sqlite3.h>

#include "platform/core/Plist.h"

namespace testing_support {

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

std::optional<plat::Value> storedValueIn(const std::filesystem::path& file, std::string_view key) {
  std::optional<plat::Value> value;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW) {
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
      auto parsed = plat::plist::parse(plat::BytesView(data, static_cast<size_t>(sqlite3_column_bytes(select, 0))));
      if (parsed) value = std::move(parsed.value());
    }
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return value;
}

}  // namespace testing_support
