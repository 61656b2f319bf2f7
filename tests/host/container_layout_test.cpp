// tests/host/container_layout_test.cpp: the slot and growth numbers of the vectors, Stack, the
// random generator and the type names the fatal messages print.
#include <gtest/gtest.h>

#include "core/array.h"
#include "core/collection.h"
#include "core/random.h"
#include "core/stack.h"
#include "core/string.h"
#include "core/vector.h"

namespace {

// Pins the exact slot arithmetic of the containers, so a change of growth policy fails here even
// when the contents stay right. Vectors of objects keep free slots on both sides of their
// elements, and the cases follow capacity and first slot through inserts, removals and rotations.
// Vectors of plain values are checked for target capacity and for giving memory back. The
// remaining cases cover the stack, the generator's fixed sequence and the element type names that
// appear in fatal messages.
TEST(ObjectVectorLayout, ReserveAndInsertNumbers) {
  Vector<String> v;
  v.Reserve(8);
  EXPECT_EQ(12, v.Capacity());
  EXPECT_EQ(2, v.FirstSlot());

  Vector<String> full;
  full.Reserve(3);  // 4 slots from slot 0
  for (const char* text : {"a", "b", "c", "d"}) full.Append(text);
  ASSERT_EQ(4, full.Capacity());
  // No slot is free, so the block is rebuilt for 5 elements: 5 + 5/2 = 7 slots, with the 2 spare
  // ones split so that the first element sits at slot 1.
  full.InsertNew(0);
  EXPECT_EQ(7, full.Capacity());
  EXPECT_EQ(1, full.FirstSlot());
  EXPECT_EQ(5, full.Count());
  EXPECT_STREQ("", full[0].Text());
  EXPECT_STREQ("d", full[4].Text());
}

TEST(ObjectVectorLayout, InsertUsesTheFrontWhenItHasMoreRoom) {
  Vector<String> v;
  v.Reserve(8);  // 12 slots, first at 2: 10 free, 2 in front
  for (int i = 0; i < 4; ++i) v.AppendNew();
  v.InsertNew(1);  // front 2 is not more than half of 8 free: the tail moves back
  EXPECT_EQ(2, v.FirstSlot());
  v.RemoveFirstN(4);  // the shorter front side moves: first at 6
  ASSERT_EQ(6, v.FirstSlot());
  v.InsertNew(0);  // front 6 is more than half of 11 free: the front moves
  EXPECT_EQ(5, v.FirstSlot());
}

TEST(ObjectVectorLayout, MemoryComesBackOnlyForLargeSparseVectors) {
  Vector<String> large;
  large.Reserve(4000);
  ASSERT_EQ(6000, large.Capacity());
  for (int i = 0; i < 1000; ++i) large.AppendNew();
  // The new block follows the usual rule for 600 elements: 600 + 300 = 900 slots, half of the 300
  // spare ones in front.
  large.RemoveLastN(400);  // 600 elements, fewer than a quarter of 6000 slots
  EXPECT_EQ(900, large.Capacity());
  EXPECT_EQ(150, large.FirstSlot());

  Vector<String> small;
  small.Reserve(4000);
  for (int i = 0; i < 400; ++i) small.AppendNew();
  small.RemoveLast();  // 500 elements or fewer: the block stays
  EXPECT_EQ(6000, small.Capacity());
}

TEST(ObjectVectorLayout, AppendingManyKeepsOrder) {
  Vector<String> v;
  for (int i = 0; i < 3000; ++i) {
    String s;
    s.Format("%d", i);
    // Odd numbers go to the back and even ones to the front, giving 2998, ..., 2, 0, 1, 3, ...,
    // 2999. The 1500 even numbers put 0 at index 1499.
    if (i % 2) {
      v.Append(s);
    } else {
      v.Insert(0, s);
    }
  }
  EXPECT_EQ(3000, v.Count());
  EXPECT_STREQ("2998", v[0].Text());
  EXPECT_STREQ("0", v[1499].Text());
  EXPECT_STREQ("1", v[1500].Text());
  EXPECT_STREQ("2999", v[2999].Text());
}

TEST(ObjectVectorLayout, RotationRebuildsTheBlock) {
  Vector<String> v;
  for (const char* text : {"a", "b", "c", "d", "e", "f", "g", "h"}) v.Append(text);
  EXPECT_TRUE(v.RotateFront(3));
  EXPECT_EQ(12, v.Capacity());
  EXPECT_EQ(2, v.FirstSlot());
  EXPECT_STREQ("d", v[0].Text());
}

TEST(ObjectVectorLayout, OwnedElementsAreTakenNotCopied) {
  Vector<String> v;
  String* element = new String("owned");
  v.AppendOwned(element);
  String* front = new String("front");
  v.PrependOwned(front);
  // A null element is ignored, so the count stays at 2.
  v.AppendOwned(nullptr);
  EXPECT_EQ(2, v.Count());
  EXPECT_EQ(front, v.Get(0));
  EXPECT_EQ(element, v.Get(1));
}

// Comparing addresses rather than texts shows that no reordering call copies or recreates an
// element. Each step starts from the order the previous one left.
TEST(ObjectVectorLayout, ReorderingMovesPointersSoElementsKeepTheirAddresses) {
  Vector<String> v;
  for (const char* text : {"c", "a", "b"}) v.Append(text);
  String* c = v.Get(0);
  String* a = v.Get(1);
  String* b = v.Get(2);
  auto order = [&v](String* first, String* second, String* third) {
    return v.Get(0) == first && v.Get(1) == second && v.Get(2) == third;
  };
  ASSERT_TRUE(v.Swap(0, 2));
  EXPECT_TRUE(order(b, a, c));
  ASSERT_TRUE(v.Move(2, 0));
  EXPECT_TRUE(order(c, b, a));
  v.Sort(CompareStrings);
  EXPECT_TRUE(order(a, b, c));
  ASSERT_TRUE(v.RotateBack(1));
  EXPECT_TRUE(order(c, a, b));
}

// The target is n + n/2 slots with a minimum of 6, as in 10 + 5 = 15. Once the half would exceed
// the cap, the surplus is a flat 2048 slots, 8 KB of 4-byte values: 1365 gives 2047, but 1366
// gives 1366 + 2048 = 3414.
TEST(ValueVectorLayout, TargetCapacities) {
  struct Row {
    int32_t n, capacity;
  } rows[] = {{1, 6}, {4, 6}, {5, 7}, {10, 15}, {1365, 2047}, {1366, 3414}, {1400, 3448},
              {2000, 4048}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    Vector<int32_t> v;
    v.SetSize(row.n);
    EXPECT_EQ(row.capacity, v.Capacity());
    EXPECT_EQ(row.n, v.Count());
    EXPECT_EQ(0, v[row.n - 1]);
  }
}

TEST(ValueVectorLayout, GrowsInPlaceAndGivesBackLargeSurplus) {
  Vector<int32_t> v;
  v.SetSize(4);
  v[3] = 33;
  v.SetSize(10);  // 6 slots are too few: reallocated to 15
  EXPECT_EQ(15, v.Capacity());
  EXPECT_EQ(33, v[3]);
  EXPECT_EQ(0, v[9]);

  v.SetSize(10000);
  v[5000] = 7;
  v.SetSize(5001);  // 12048 slots exceed the 7049 target by more than 8 KB
  EXPECT_EQ(7049, v.Capacity());
  EXPECT_EQ(7, v[5000]);
  EXPECT_EQ(33, v[3]);
  v.SetSize(0);
  EXPECT_EQ(0, v.Capacity());
}

TEST(ValueVectorLayout, QueueUseStaysCompact) {
  Vector<int32_t> queue;
  for (int32_t i = 0; i < 100000; ++i) {
    queue.Append(i);
    // Two of every three rounds remove an element, so 33334 of 100000 remain and the first is
    // 66666. The capacity bound below fails if slots freed at the front pile up.
    if (i % 3 != 0) queue.RemoveFirst();
  }
  EXPECT_EQ(33334, queue.Count());
  EXPECT_EQ(66666, *queue.First());
  EXPECT_EQ(99999, *queue.Last());
  EXPECT_LT(queue.Capacity(), 33334 + 4096);
}

TEST(StackUse, PushPopFromTheTail) {
  Stack<int32_t> stack;
  stack.Push(1);
  stack.Push(2);
  EXPECT_EQ(2, *stack.Top());
  EXPECT_EQ(2, stack.Pop());
  EXPECT_EQ(1, stack.Pop());
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(nullptr, stack.Top());
  // The popping runs in a child process, since it ends the program; the anchored pattern also
  // demands that nothing else is printed to stderr.
  EXPECT_EXIT(stack.Pop(), testing::ExitedWithCode(1), "^FATAL ERROR: Stack<int>::pop\n$");
  Stack<String> texts;
  EXPECT_EXIT(texts.Pop(), testing::ExitedWithCode(1), "Stack<String>::pop");
}

TEST(LibraryRandomGenerator, DrawsFromTheStatedSequence) {
  RandomGenerator generator;
  EXPECT_EQ(41u, generator.Draw());
  EXPECT_EQ(18467u, generator.Draw());
  EXPECT_EQ(6334u, generator.Draw());

  RandomGenerator wide;
  // The value matches three draws packed together: the lowest bit of 41 at bit 30, 18467 shifted
  // left by 15, and 6334 in the low 15 bits.
  EXPECT_EQ(0x641198BEu, wide.Draw31());
  EXPECT_EQ(0x2570BD6Cu, wide.Draw31());

  RandomGenerator index;
  // 0x641198BE is 1678874814, whose remainder by 10 is 4. Limits of 1 or less give 0.
  EXPECT_EQ(4, index.Index(10));
  EXPECT_EQ(0, index.Index(1));
  EXPECT_EQ(0, index.Index(-3));
}

TEST(ContainerTypeNames, AsTheMessagesPrintThem) {
  EXPECT_STREQ("String", ElementTypeName<String>().Text());
  EXPECT_STREQ("int", ElementTypeName<int32_t>().Text());
  EXPECT_STREQ("unsigned int", ElementTypeName<uint32_t>().Text());
  EXPECT_STREQ("Array<String>", ElementTypeName<Array<String>>().Text());
  EXPECT_STREQ("?", TypeNameFromSignature("no type here").Text());
  EXPECT_STREQ("?", TypeNameFromSignature(nullptr).Text());
}

}  // namespace
