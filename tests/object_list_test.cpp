// The cursor semantics every game list relies on.
#include "core/object_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace dedaru {
namespace {

struct Item {
  int value = 0;
};

std::vector<int> values(ObjectList<Item>& list) {
  std::vector<int> out;
  for (const Item& item : list) out.push_back(item.value);
  return out;
}

void fill(ObjectList<Item>& list, std::initializer_list<int> items) {
  for (int v : items) list.append().value = v;
}

TEST(ObjectList, AddInsertsZeroFilledAfterTheCursorAndMakesItCurrent) {
  ObjectList<Item> list;
  list.rewind();
  EXPECT_EQ(list.add().value, 0);
  list.current().value = 1;
  list.add().value = 2;  // after 1
  list.rewind();
  list.add().value = 0;  // cursor before the first: goes to the front
  EXPECT_EQ(values(list), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.current().value, 0);
}

TEST(ObjectList, WalkEndsWithNoneAndKeepsTheCursorOnTheLast) {
  ObjectList<Item> list;
  fill(list, {1, 2, 3});
  list.rewind();
  std::vector<int> seen;
  while (list.next()) seen.push_back(list.current().value);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.current().value, 3);
  ObjectList<Item> empty;
  empty.rewind();
  EXPECT_FALSE(empty.next());
  EXPECT_FALSE(empty.last());
}

TEST(ObjectList, DeletingTheCurrentMakesThePreviousCurrentSoTheWalkGoesOn) {
  ObjectList<Item> list;
  fill(list, {1, 2, 3, 4});
  list.rewind();
  std::vector<int> seen;
  while (list.next()) {
    seen.push_back(list.current().value);
    if (list.current().value % 2 == 0) list.erase();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(values(list), (std::vector<int>{1, 3}));
  // Deleting the first element puts the cursor before the first.
  list.select(0);
  list.erase();
  EXPECT_FALSE(list.hasCurrent());
  ASSERT_TRUE(list.next());
  EXPECT_EQ(list.current().value, 3);
}

TEST(ObjectList, PositionLastPreviousAndCount) {
  ObjectList<Item> list;
  fill(list, {5, 6, 7});
  EXPECT_EQ(list.count(), 3u);
  ASSERT_TRUE(list.select(1));
  EXPECT_EQ(list.current().value, 6);
  EXPECT_FALSE(list.select(3));
  EXPECT_EQ(list.current().value, 6);
  ASSERT_TRUE(list.last());
  EXPECT_EQ(list.current().value, 7);
  ASSERT_TRUE(list.previous());
  EXPECT_EQ(list.current().value, 6);
  list.select(0);
  EXPECT_FALSE(list.previous());
}

TEST(ObjectList, RememberAndRestoreSurviveAnInnerWalkThatDeletes) {
  ObjectList<Item> list;
  fill(list, {1, 2, 3, 4, 5});
  list.select(2);  // on 3
  list.remember();
  // Inner walk deletes 2 and 4 and appends 6.
  list.rewind();
  while (list.next())
    if (list.current().value == 2 || list.current().value == 4) list.erase();
  list.append().value = 6;
  list.restore();
  EXPECT_EQ(list.current().value, 3);
  ASSERT_TRUE(list.next());
  EXPECT_EQ(list.current().value, 5);
}

TEST(ObjectList, ARememberedElementDeletedMeanwhileComesBackAsItsPrevious) {
  ObjectList<Item> list;
  fill(list, {1, 2, 3});
  list.select(1);
  list.remember();  // outer walk on 2
  list.remember();  // nested walk, also on 2
  list.erase();     // 2 deleted
  list.restore();
  EXPECT_EQ(list.current().value, 1);
  list.restore();
  EXPECT_EQ(list.current().value, 1);
  ASSERT_TRUE(list.next());
  EXPECT_EQ(list.current().value, 3);  // the walk goes on after the deleted element
  // The first element deleted: the mark falls back to before the first.
  list.select(0);
  list.remember();
  list.erase();
  list.restore();
  EXPECT_FALSE(list.hasCurrent());
}

}  // namespace
}  // namespace dedaru
