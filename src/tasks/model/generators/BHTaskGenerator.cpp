#include "tasks/generators/BHTaskGenerator.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/core/Random.h"
#include "tasks/BHTaskStateText.h"

namespace {

int bits(uint32_t mask) { return std::popcount(mask); }

bool anyShuffled(const std::vector<BHSliceBlock>& blocks) {
  return std::any_of(blocks.begin(), blocks.end(), [](const BHSliceBlock& block) { return block.shuffled; });
}

}  // namespace

int64_t roundedToFives(double base, double multiplier) {
  return 5 * static_cast<int64_t>(base * multiplier / 5.0 + 0.5);
}

std::vector<BHLevel> levelsOfRaw(std::initializer_list<int> raws) {
  std::vector<BHLevel> levels;
  for (int raw : raws) levels.push_back(fromRaw<BHLevel>(raw).value_or(BHLevel::Tutorial));
  return levels;
}

int kindOfOrdinal(uint32_t mask, int n) {
  for (int kind = 0; kind < 32; ++kind) {
    if ((mask >> kind & 1u) && n-- == 0) return kind;
  }
  return 0;
}

BHBaseTaskGenerator::BHBaseTaskGenerator(int generatorId, std::vector<BHSliceBlock> table, uint32_t builtKinds)
    : BHTaskGenerator(generatorId),
      blocks_(std::move(table)),
      builtKinds_(builtKinds),
      shuffled_(anyShuffled(blocks_)) {
  buildTable(shuffled_ ? plat::Random::shared().next32() : 0);
}

void BHBaseTaskGenerator::buildTable(uint32_t seed) {
  seed_ = seed;
  plat::Pcg32 order(seed);
  tasksForSlices_.clear();
  for (const auto& block : blocks_) {
    const size_t first = tasksForSlices_.size();
    for (uint32_t mask : block.masks) tasksForSlices_.insert(tasksForSlices_.end(), block.copies, mask);
    if (!block.shuffled) continue;
    // Front to back: position i takes a uniform pick of the positions from i on.
    const size_t length = tasksForSlices_.size() - first;
    for (size_t i = 0; i + 1 < length; ++i) {
      const size_t j = i + order.below(static_cast<uint32_t>(length - i));
      std::swap(tasksForSlices_[first + i], tasksForSlices_[first + j]);
    }
  }
  sliceIdOffset_.assign(tasksForSlices_.size() + 1, 0);
  for (size_t i = 0; i < tasksForSlices_.size(); ++i)
    sliceIdOffset_[i + 1] = sliceIdOffset_[i] + bits(tasksForSlices_[i]);
}

std::optional<uint32_t> BHBaseTaskGenerator::seed() const {
  return shuffled_ ? std::optional<uint32_t>(seed_) : std::nullopt;
}

std::shared_ptr<BHTask> BHBaseTaskGenerator::nextTask(const BHTaskPlayer& player) {
  while (currentSlice_ < tasksForSlices_.size()) {
    const uint32_t open = tasksForSlices_[currentSlice_] & builtKinds_ & ~currentSliceStatus_;
    if (open == 0) {
      ++currentSlice_;
      currentSliceStatus_ = 0;
      continue;
    }
    const auto pick = static_cast<int>(plat::Random::shared().below(static_cast<uint32_t>(bits(open))));
    return makeTask(kindOfOrdinal(open, pick), currentSlice_, player);
  }
  return nullptr;
}

std::shared_ptr<BHTask> BHBaseTaskGenerator::makeTask(int kind, size_t slice, const BHTaskPlayer& player) {
  if (kind < 0 || kind > 31 || slice >= tasksForSlices_.size()) return nullptr;
  const uint32_t mask = tasksForSlices_[slice];
  if (!(mask >> kind & 1u)) return nullptr;
  const uint32_t upToKind = kind == 31 ? mask : mask & ((2u << kind) - 1);
  const int64_t taskId = idOffset + sliceIdOffset_[slice] + bits(upToKind) - 1;
  const auto occurrence = static_cast<int>(std::count_if(tasksForSlices_.begin(), tasksForSlices_.begin() + slice,
                                                         [kind](uint32_t earlier) { return earlier >> kind & 1u; }));
  return taskForKind(kind, slice, taskId, occurrence, player);
}

bool BHBaseTaskGenerator::taskCompleted(int64_t taskId) {
  if (currentSlice_ >= tasksForSlices_.size()) return false;
  const int64_t number = taskId - idOffset;
  const int64_t start = sliceIdOffset_[currentSlice_];
  const uint32_t mask = tasksForSlices_[currentSlice_];
  if (number < start || number >= start + bits(mask)) return false;
  currentSliceStatus_ |= mask & (1u << kindOfOrdinal(mask, static_cast<int>(number - start)));
  if ((mask & builtKinds_ & ~currentSliceStatus_) == 0) {
    ++currentSlice_;
    currentSliceStatus_ = 0;
  }
  return true;
}

std::shared_ptr<BHTask> BHBaseTaskGenerator::task(int64_t number, const BHTaskPlayer& player) {
  if (number < 0 || tasksForSlices_.empty()) return nullptr;
  auto after = std::upper_bound(sliceIdOffset_.begin() + 1, sliceIdOffset_.end(), number);
  const size_t slice = after == sliceIdOffset_.end() ? tasksForSlices_.size() - 1
                                                     : static_cast<size_t>(after - sliceIdOffset_.begin() - 1);
  const int64_t ordinal = number - sliceIdOffset_[slice];
  const uint32_t mask = tasksForSlices_[slice];
  if (ordinal >= bits(mask)) return nullptr;
  const int kind = kindOfOrdinal(mask, static_cast<int>(ordinal));
  auto rebuilt = makeTask(kind, slice, player);
  // Done: a task of a finished slice, or a kind already completed in the current one (a board stored while a
  // completed task still stood on it must not offer it again).
  const bool doneHere = slice == currentSlice_ && (currentSliceStatus_ >> kind & 1u);
  if (rebuilt && (slice < currentSlice_ || doneHere)) rebuilt->completed = true;
  return rebuilt;
}

int64_t BHBaseTaskGenerator::currentSliceStartId() const { return idOffset + sliceIdOffset_[currentSlice_]; }

std::string BHBaseTaskGenerator::state() const {
  plat::Json object = {{"s", static_cast<int64_t>(currentSlice_)}, {"ss", currentSliceStatus_}};
  if (shuffled_) object["sd"] = seed_;
  return task_state::write(object);
}

void BHBaseTaskGenerator::restore(std::string_view text) {
  const auto object = task_state::readObject(text).value_or(plat::Json::object());
  auto read = [&](const char* key, const char* shortKey) {
    auto value = task_state::integer(object, key);
    return value ? *value : task_state::integer(object, shortKey).value_or(0);
  };
  const int64_t slice = read("currentSlice", "s");
  const int64_t status = read("currentSliceStatus", "ss");
  if (auto seed = task_state::integer(object, "sd"); shuffled_ && seed && *seed >= 0 && *seed <= UINT32_MAX) {
    if (static_cast<uint32_t>(*seed) != seed_) buildTable(static_cast<uint32_t>(*seed));
  }
  currentSlice_ = static_cast<size_t>(std::clamp<int64_t>(slice, 0, static_cast<int64_t>(tasksForSlices_.size())));
  const uint32_t kinds = currentSlice_ < tasksForSlices_.size() ? tasksForSlices_[currentSlice_] : 0;
  currentSliceStatus_ = static_cast<uint32_t>(status) & kinds;
}
