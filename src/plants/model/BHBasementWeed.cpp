#include "plants/BHBasementWeed.h"

namespace {

const BHBasementWeed::Keys& basementKeys() {
  static const BHBasementWeed::Keys keys{"basement_"};
  return keys;
}

}  // namespace

BHBasementWeed BHBasementWeed::initFromDictionary(const plat::Value::Dict& dictionary) {
  BHBasementWeed pot;
  pot.readEntries(dictionary, basementKeys());
  return pot;
}

plat::Value::Dict BHBasementWeed::dictionary() const {
  plat::Value::Dict out;
  writeDictionary(out);
  return out;
}

void BHBasementWeed::writeDictionary(plat::Value::Dict& dictionary) const { writeEntries(dictionary, basementKeys()); }
