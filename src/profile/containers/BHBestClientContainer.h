#pragma once
// The best client: who brought the most cash over the last sales. The sale log belongs to the device: it lives
// in the standard user-defaults store ("kBestCustomersArray"), so every profile on the device reads the same one.
#include <string>
#include <vector>

#include "profile/BHProfile.h"

class BHProfile::BHBestClientContainer {
 public:
  std::string bestClientName;  // a client key, "kBestClientName"
  // "key:amount" entries, oldest first.
  std::vector<std::string> clientsArray;
};
