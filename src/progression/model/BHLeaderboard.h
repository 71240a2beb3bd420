#pragma once
#include <cstdint>

// The game's leaderboards, by index.
enum class BHLeaderboard : uint8_t {
  Weed,                 // weed total
  Shroom,               // alien weed total
  Cash,                 // cash total
  Coins,                // coins
  Skaters,              // runner score
  Basketball,           // basketball score
  BasketballChallenge,  // basketball score in a challenge
  SkatersChallenge,     // runner score in a challenge
};
