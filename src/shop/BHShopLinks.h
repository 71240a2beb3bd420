#pragma once
// The web pages the shop opens: the game's own store page, the soundtrack page under the Vinyl tab, and the
// store and streaming pages of each record. All are settings; the records with a page of their own but no
// configured link fall back to a page below the soundtrack page.
#include <optional>
#include <string>

#include "catalogue/BHVinyl.h"

// "app.storePageUrl" followed by "app.storeId": the "love it" and "rate us" link.
std::string gameStorePage();
// "links.music": where the soundtrack can be streamed or bought.
std::string soundtrackPage();
// The record's store link; for AllNight and TopOff without one, the soundtrack page + "/" + the record's id.
// None for every other record without a link.
std::optional<std::string> recordStorePage(BHVinyl vinyl);
// The record's streaming link; for Lunaverde without one, the soundtrack page + "/" + the record's id.
std::optional<std::string> recordStreamPage(BHVinyl vinyl);
