#pragma once
// Endless tasks of one family, dealt slice by slice. A generator's table lists slices as masks of task kinds
// (bit k: kind k). The player works through the slices in order: within the current slice the kinds not done
// yet are offered one at a time at random, and once every kind of the slice is done the next slice follows. A
// kind's parameters grow with its occurrence, the number of earlier slices holding it. A task's id encodes its
// slice and kind, so any task can be rebuilt from its id; the generator's own progress is its slice and the
// mask of the kinds done there.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tasks/BHTask.h"

// What the task controller asks of any generator.
class BHTaskGenerator {
 public:
  explicit BHTaskGenerator(int taskId) : id(taskId) {}
  virtual ~BHTaskGenerator() = default;
  BHTaskGenerator(const BHTaskGenerator&) = delete;
  BHTaskGenerator& operator=(const BHTaskGenerator&) = delete;

  // The generator's number (1 to 9), key of its stored state.
  const int id;
  // First task id of the generator's range, set once by the controller.
  int64_t idOffset = 0;

  // The size of the id range.
  virtual int64_t idCount() const { return 0; }
  // The next task to offer the player, or none. Offering changes nothing: a kind is done only once reported
  // completed.
  virtual std::shared_ptr<BHTask> nextTask(const BHTaskPlayer&) { return nullptr; }
  // Records the completion of the task with that full id; true when it belonged to the current slice.
  virtual bool taskCompleted(int64_t) { return false; }
  // Rebuilds the task of a number within the range (full id less idOffset), or none; a task already done (of a
  // finished slice, or of a kind completed in the current one) comes back completed.
  virtual std::shared_ptr<BHTask> task(int64_t, const BHTaskPlayer&) { return nullptr; }
  // The first full id of the current slice; ids below it belong to finished slices.
  virtual int64_t currentSliceStartId() const { return -1; }
  virtual void restore(std::string_view) {}
  virtual std::string state() const { return {}; }
};

// Part of a slice table: each mask repeated `copies` times, the whole block shuffled when asked.
struct BHSliceBlock {
  std::vector<uint32_t> masks;
  int copies = 1;
  bool shuffled = false;
};

// The slice mechanics shared by every generator; a subclass gives its table, the kinds its factory builds, and
// the factory.
//
// A shuffled table takes its order from a 32-bit seed drawn at construction and kept in the state text, so
// stored task ids keep naming the same tasks after a restart. Kinds that the factory does not build are skipped
// when offering and when judging a slice complete, so they cannot stall the generator; ids still count every
// kind of a mask.
class BHBaseTaskGenerator : public BHTaskGenerator {
 public:
  BHBaseTaskGenerator(int id, std::vector<BHSliceBlock> table, uint32_t builtKinds);

  std::shared_ptr<BHTask> nextTask(const BHTaskPlayer& player) final;
  bool taskCompleted(int64_t taskId) final;
  std::shared_ptr<BHTask> task(int64_t number, const BHTaskPlayer& player) final;
  int64_t currentSliceStartId() const final;
  // {"s": slice, "ss": kinds done there}, with "sd": the seed of a shuffled table. Older texts wrote
  // "currentSlice" and "currentSliceStatus", which win when present. The slice is held to the table and the
  // mask to that slice's kinds; a text without a seed keeps the order drawn at construction.
  void restore(std::string_view state) final;
  std::string state() const final;

  // The task of kind `kind` in slice `slice` (which must be a slice of the table), or none when the slice has no
  // such kind or the factory does not build it.
  std::shared_ptr<BHTask> makeTask(int kind, size_t slice, const BHTaskPlayer& player);

  const std::vector<uint32_t>& tasksForSlices() const { return tasksForSlices_; }
  // Entry i is the first number of slice i; one entry more than the slices.
  const std::vector<int64_t>& sliceIdOffset() const { return sliceIdOffset_; }
  size_t currentSlice() const { return currentSlice_; }
  uint32_t currentSliceStatus() const { return currentSliceStatus_; }
  // The seed of a shuffled table; none for a fixed one.
  std::optional<uint32_t> seed() const;

 protected:
  // The factory: the task of a kind in a slice, with its full id and occurrence; none for kinds not built.
  virtual std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                              const BHTaskPlayer& player) = 0;

 private:
  void buildTable(uint32_t seed);

  const std::vector<BHSliceBlock> blocks_;
  const uint32_t builtKinds_;
  const bool shuffled_;
  uint32_t seed_ = 0;
  std::vector<uint32_t> tasksForSlices_;
  std::vector<int64_t> sliceIdOffset_;
  size_t currentSlice_ = 0;
  uint32_t currentSliceStatus_ = 0;
};

// Experience rounded to fives: 5 × (integer part of base × multiplier / 5 + 0.5), in double precision, so
// 45 × 1.2 gives 55 and 25 × 1.3 gives 35.
int64_t roundedToFives(double base, double multiplier = 1.0);

// The position of the (n+1)-th set bit of a mask, from bit 0; 0 when the mask has n or fewer.
int kindOfOrdinal(uint32_t mask, int n);

// The levels of these raw values, Tutorial for a value that names none.
std::vector<BHLevel> levelsOfRaw(std::initializer_list<int> raws);

// The entry at the occurrence, or the last one past the end: a table that runs out holds its last value.
template <class T>
const T& heldEntry(const std::vector<T>& list, int occurrence) {
  return list[std::min(static_cast<size_t>(std::max(occurrence, 0)), list.size() - 1)];
}
