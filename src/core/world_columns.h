// The world objects of a few chosen types filed by x in 64-px columns, so a
// test that looks for the first of them (in list order) near one place reads
// a few columns instead of walking the whole world list. The filing is made
// again whenever an object is added to the list or deleted from it; between
// those, the filed objects keep their x (what is filed never moves) and an
// object becomes one of the chosen types only from another chosen type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/object_list.h"
#include "core/records.h"

namespace dedaru {

class WorldColumns {
 public:
  using Filter = bool (*)(int type);

  // Makes the filing current for `world`, walking the list only when its
  // elements changed since the last filing (or the filter did).
  void update(ObjectList<WorldObject>& world, Filter filter) {
    if (filter == filter_ && world.generation() == generation_) return;
    filter_ = filter;
    generation_ = world.generation();
    for (std::vector<Entry>& column : columns_) column.clear();
    std::uint32_t order = 0;
    for (WorldObject& o : world) {
      if (filter(o.type)) columns_[columnOf(o.x)].push_back(Entry{&o, order});
      ++order;
    }
  }

  // The first filed object, in list order, whose x lies in [x0, x1] and for
  // which match(object) holds; nullptr when there is none.
  template <typename Match>
  WorldObject* first(long long x0, long long x1, Match&& match) const {
    x0 = std::max<long long>(x0, kLowestX);
    x1 = std::min<long long>(x1, kHighestX);
    if (x0 > x1) return nullptr;
    WorldObject* found = nullptr;
    std::uint32_t foundOrder = UINT32_MAX;
    for (std::size_t c = columnOf(x0); c <= columnOf(x1); ++c) {
      for (const Entry& e : columns_[c]) {
        if (e.order >= foundOrder) break;  // a column is in list order
        if (e.object->x < x0 || e.object->x > x1 || !match(*e.object)) continue;
        found = e.object;
        foundOrder = e.order;
        break;
      }
    }
    return found;
  }

  // What is wrong with the filing of `world`, if it is current; empty when
  // it holds every object of the chosen types, each in the column of its x.
  std::string problems(const ObjectList<WorldObject>& world) const {
    if (filter_ == nullptr || world.generation() != generation_) return {};
    std::size_t filed = 0;
    for (const std::vector<Entry>& column : columns_) filed += column.size();
    std::size_t chosen = 0;
    std::string found;
    for (const WorldObject& o : world) {
      if (!filter_(o.type)) continue;
      ++chosen;
      const std::vector<Entry>& column = columns_[columnOf(o.x)];
      if (std::none_of(column.begin(), column.end(), [&o](const Entry& e) { return e.object == &o; }))
        found += "a world object of type " + std::to_string(o.type) + " at x " + std::to_string(o.x) +
                 " is not filed in the column of its x (it moved, or became a filed type)\n";
    }
    if (chosen != filed)
      found += std::to_string(filed) + " objects are filed for the support test, but " + std::to_string(chosen) +
               " have its types\n";
    return found;
  }

 private:
  struct Entry {
    WorldObject* object;
    std::uint32_t order;  // place in the world list at the filing
  };
  static constexpr long long kLowestX = -32768;
  static constexpr long long kHighestX = 32767;
  static constexpr int kColumnShift = 6;
  static std::size_t columnOf(long long x) { return static_cast<std::size_t>((x - kLowestX) >> kColumnShift); }

  std::vector<std::vector<Entry>> columns_ =
      std::vector<std::vector<Entry>>(static_cast<std::size_t>(columnOf(kHighestX)) + 1);
  Filter filter_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace dedaru
