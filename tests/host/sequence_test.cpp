// tests/host/sequence_test.cpp: the operations that Vector, Array and List share, run on each kind.
#include <gtest/gtest.h>

#include <string>

#include "core/array.h"
#include "core/list.h"
#include "core/string.h"
#include "core/vector.h"

namespace {

// Elements are made from small numbers and read back as numbers, whatever the element type.
template <typename T>
T Make(int n);
// Make has no general body, only the specializations for String and int32_t. A container of
// another element type added to Kinds would fail to link until it gets its own Make and a matching
// Number.
template <>
String Make<String>(int n) {
  String s;
  s.Format("%d", n);
  return s;
}
template <>
int32_t Make<int32_t>(int n) {
  return n;
}
int Number(const String& s) { return s.FirstInt(); }
int Number(int32_t v) { return v; }

// Walks the container with a range-based for, so begin and end are exercised by each comparison as
// well. An empty container gives an empty text. Testing the text for emptiness is enough to place
// the commas, because a printed number is never empty.
template <typename C>
std::string Describe(C& container) {
  std::string text;
  for (auto& element : container) {
    if (!text.empty()) text += ",";
    text += std::to_string(Number(element));
  }
  return text;
}

// Element is deduced from what Get(0) points to, so the fixture needs no type name from the
// container. Make and Number then follow from it.
template <typename C>
struct SequenceTest : testing::Test {
  using Element = typename std::remove_reference<decltype(*std::declval<C&>().Get(0))>::type;
  // A container holding the numbers 0 .. n-1.
  C Filled(int n) {
    C container;
    for (int i = 0; i < n; ++i) container.Append(Make<Element>(i));
    return container;
  }
};

using Kinds = testing::Types<Vector<String>, Vector<int32_t>, Array<String>, Array<int32_t>,
                             List<String>, List<int32_t>>;
// Each TYPED_TEST below runs once for each of these six container and element pairs, with
// TypeParam as the container.
TYPED_TEST_SUITE(SequenceTest, Kinds);

TYPED_TEST(SequenceTest, AddingClampsTheIndex) {
  using E = typename TestFixture::Element;
  // From 0,1,2 the index -5 becomes 0 and gives 7,0,1,2; 99 becomes the end and gives 7,0,1,2,8;
  // index 2 is in range and puts the 9 before the 1.
  TypeParam c = this->Filled(3);
  c.Insert(-5, Make<E>(7));
  c.Insert(99, Make<E>(8));
  c.Insert(2, Make<E>(9));
  EXPECT_EQ("7,0,9,1,2,8", Describe(c));
  // InsertNew puts an element without a value at index 1, and AppendCopy of null adds one at the
  // end. Both read as 0, for a String because the number read from an empty text is 0.
  c.InsertNew(1);
  c.AppendCopy(nullptr);
  E five = Make<E>(5);
  c.AppendCopy(&five);
  EXPECT_EQ("7,0,0,9,1,2,8,0,5", Describe(c));
  EXPECT_EQ(9, c.Count());

  // The argument refers into the container's own storage, which growing may replace, so its value
  // has to survive the append.
  c.Append(*c.Get(0));  // an element of the container itself
  EXPECT_EQ(7, Number(*c.Last()));
  TypeParam twice = this->Filled(2);
  // Source and target are the same object. The number of elements to copy has to be fixed before
  // the first append, or the loop would chase its own growing end.
  twice.AppendAll(twice);
  EXPECT_EQ("0,1,0,1", Describe(twice));
}

TYPED_TEST(SequenceTest, ReadingOutsideGivesNull) {
  TypeParam c = this->Filled(3);
  EXPECT_EQ(nullptr, c.Get(-1));
  EXPECT_EQ(nullptr, c.Get(3));
  EXPECT_EQ(0, Number(*c.First()));
  EXPECT_EQ(2, Number(*c.Last()));
  EXPECT_EQ(1, Number(c.At(1)));
  EXPECT_EQ(1, Number(c[1]));
  TypeParam empty;
  EXPECT_EQ(nullptr, empty.First());
  EXPECT_EQ(nullptr, empty.Last());
  EXPECT_EQ(nullptr, empty.Random());
  TypeParam one = this->Filled(1);
  // With one element there is just one possible draw, so the address can be compared. With three,
  // only the range of the result is certain.
  EXPECT_EQ(one.First(), one.Random());
  int drawn = Number(*c.Random());
  EXPECT_TRUE(drawn >= 0 && drawn < 3);
}

TYPED_TEST(SequenceTest, RemovingClampsTheRange) {
  using E = typename TestFixture::Element;
  // The range is cut to the container and not shifted into it: start -2 with 4 elements covers the
  // indexes -2 to 1, so only 0 and 1 go. A start past the end, or a count of zero or less, removes
  // nothing.
  struct Row {
    int start, n, removed;
    const char* left;
  } rows[] = {
      {-2, 4, 2, "2,3,4,5"}, {4, 10, 2, "0,1,2,3"}, {2, 2, 2, "0,1,4,5"},
      {6, 1, 0, "0,1,2,3,4,5"}, {0, 0, 0, "0,1,2,3,4,5"}, {0, -3, 0, "0,1,2,3,4,5"},
      {0, 6, 6, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    TypeParam c = this->Filled(6);
    EXPECT_EQ(row.removed, c.RemoveRange(row.start, row.n));
    EXPECT_EQ(row.left, Describe(c));
  }
  // Of 0 to 7, index 8 is one too far. Removing index 3, the head and the tail leaves 1,2,4,5,6;
  // two more from the front and one from the back leave 4,5.
  TypeParam c = this->Filled(8);
  EXPECT_FALSE(c.RemoveAt(8));
  EXPECT_TRUE(c.RemoveAt(3));
  EXPECT_TRUE(c.RemoveFirst());
  EXPECT_TRUE(c.RemoveLast());
  EXPECT_EQ("1,2,4,5,6", Describe(c));
  EXPECT_EQ(2, c.RemoveFirstN(2));
  EXPECT_EQ(1, c.RemoveLastN(1));
  EXPECT_EQ(0, c.RemoveLastN(-1));
  EXPECT_EQ("4,5", Describe(c));
  // Truncate keeps the first four, 0 to 3, and KeepLast then the last three of those. Arguments
  // above the count leave everything in place.
  c = this->Filled(6);
  c.Truncate(4);
  c.KeepLast(3);
  EXPECT_EQ("1,2,3", Describe(c));
  c.KeepLast(9);
  c.Truncate(9);
  EXPECT_EQ("1,2,3", Describe(c));

  E taken = Make<E>(-1);
  // Take copies the element out and removes it, so 1,2,3 becomes 1,3. The failing call at index 5
  // removes nothing, which is why one element is left after TakeRandom.
  EXPECT_TRUE(c.Take(1, taken));
  EXPECT_EQ(2, Number(taken));
  EXPECT_FALSE(c.Take(5, taken));
  EXPECT_TRUE(c.TakeRandom(taken));
  EXPECT_EQ(1, c.Count());
  c.Clear();
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_FALSE(c.TakeRandom(taken));
  EXPECT_FALSE(c.RemoveFirst());
}

TYPED_TEST(SequenceTest, SwapAndMove) {
  TypeParam c = this->Filled(5);
  // Swap returns whether anything changed, so equal indexes give false just as an index outside
  // does.
  EXPECT_TRUE(c.Swap(0, 4));
  EXPECT_FALSE(c.Swap(2, 2));
  EXPECT_FALSE(c.Swap(0, 5));
  EXPECT_EQ("4,1,2,3,0", Describe(c));
  // The second index is where the element ends up after the move, in either direction: moving 0 to
  // 3 turns 4,1,2,3,0 into 1,2,3,4,0, with the elements between shifting by one.
  EXPECT_TRUE(c.Move(0, 3));
  EXPECT_EQ("1,2,3,4,0", Describe(c));
  EXPECT_TRUE(c.Move(4, 0));
  EXPECT_EQ("0,1,2,3,4", Describe(c));
  EXPECT_TRUE(c.Move(1, 4));
  EXPECT_EQ("0,2,3,4,1", Describe(c));
  EXPECT_FALSE(c.Move(1, 1));
  EXPECT_FALSE(c.Move(-1, 1));
  EXPECT_FALSE(c.Move(1, 5));
}

TYPED_TEST(SequenceTest, RotationTakesTheCountModulo) {
  TypeParam c = this->Filled(5);
  // 7 modulo 5 is 2, so two heads go to the tail. A count that comes to 0, such as 5, moves
  // nothing and returns false, and so does any rotation of a single element.
  EXPECT_TRUE(c.RotateFront(7));
  EXPECT_EQ("2,3,4,0,1", Describe(c));
  EXPECT_FALSE(c.RotateFront(5));
  EXPECT_FALSE(c.RotateFront(0));
  EXPECT_EQ("2,3,4,0,1", Describe(c));
  EXPECT_TRUE(c.RotateBack(2));
  EXPECT_EQ("0,1,2,3,4", Describe(c));
  TypeParam one = this->Filled(1);
  EXPECT_FALSE(one.RotateFront(1));
  EXPECT_FALSE(one.RotateBack(3));
}

// Two overloads under one name let Sort pick the one that fits its element type. A negative result
// puts left first: for 9 and 3 it is 3 - 9 = -6, so the 9 leads.
int Descending(const String& left, const String& right) { return Number(right) - Number(left); }
int Descending(const int32_t& left, const int32_t& right) { return right - left; }

TYPED_TEST(SequenceTest, SortWithAComparison) {
  using E = typename TestFixture::Element;
  TypeParam c;
  for (int n : {3, 9, 1, 4, 1, 5}) c.Append(Make<E>(n));
  c.Sort(Descending);
  EXPECT_EQ("9,5,4,3,1,1", Describe(c));
}

TYPED_TEST(SequenceTest, CursorRemovesWhileWalking) {
  TypeParam c = this->Filled(6);
  typename TypeParam::Cursor forward(c);
  std::string seen;
  // A new cursor stands before the first element, so Forward has to come before Element. After
  // Remove the next Forward goes to the element behind the removed one, so none is skipped and the
  // walk still sees all six.
  while (forward.Forward()) {
    int n = Number(*forward.Element());
    seen += std::to_string(n);
    if (n % 2 == 0) {
      EXPECT_TRUE(forward.Remove());
    }
  }
  EXPECT_EQ("012345", seen);
  EXPECT_EQ("1,3,5", Describe(c));
  EXPECT_EQ(nullptr, forward.Element());
  EXPECT_FALSE(forward.Remove());

  typename TypeParam::Cursor backward(c);
  // StartLast puts the cursor behind the last element, so the first Backward reaches the 5.
  // Removing the 3 on the way must still lead to the 1.
  backward.StartLast();
  seen.clear();
  while (backward.Backward()) {
    seen += std::to_string(Number(*backward.Element()));
    if (Number(*backward.Element()) == 3) backward.Remove();
  }
  EXPECT_EQ("531", seen);
  EXPECT_EQ("1,5", Describe(c));
}

TYPED_TEST(SequenceTest, CopiesAreIndependent) {
  using E = typename TestFixture::Element;
  TypeParam a = this->Filled(3);
  TypeParam b(a);
  b.Append(Make<E>(9));
  *b.First() = Make<E>(8);
  EXPECT_EQ("0,1,2", Describe(a));
  EXPECT_EQ("8,1,2,9", Describe(b));
  a = b;
  EXPECT_EQ("8,1,2,9", Describe(a));
  // Self-assignment must not release the elements before they are copied.
  a = a;
  EXPECT_EQ("8,1,2,9", Describe(a));
  TypeParam moved(static_cast<TypeParam&&>(a));
  EXPECT_EQ("8,1,2,9", Describe(moved));
  EXPECT_TRUE(a.IsEmpty());
}

TYPED_TEST(SequenceTest, CheckedReadOutsideEndsTheProcess) {
  TypeParam c = this->Filled(3);
  // EXPECT_EXIT runs the statement in a child process and matches its error output. The text
  // begins with Vector for Array and List too, and max_index is the count less one.
  EXPECT_EXIT(c.At(3), testing::ExitedWithCode(1), "FATAL ERROR: Vector<[a-zA-Z0-9_ ]+>\\[3\\]\r\nmax_index = 2");
  EXPECT_EXIT(c[-1], testing::ExitedWithCode(1), "\\[-1\\]\r\nmax_index = 2");
}

TEST(SequenceDeath, MessagesNameTheElementType) {
  Vector<String> strings;
  // An empty container reports max_index -1. The anchors pin the whole message here, including the
  // bare line feed at its end.
  EXPECT_EXIT(strings.At(0), testing::ExitedWithCode(1),
              "^FATAL ERROR: Vector<String>\\[0\\]\r\nmax_index = -1\n$");
  Vector<int> numbers;
  EXPECT_EXIT(numbers.At(5), testing::ExitedWithCode(1), "Vector<int>\\[5\\]");
  Array<String> fixed;
  EXPECT_EXIT(fixed.At(1), testing::ExitedWithCode(1), "Vector<String>\\[1\\]");
}

TEST(SequenceList, NegativeRotationGoesTheOtherWay) {
  List<int32_t> list;
  for (int i = 0; i < 5; ++i) list.Append(i);
  // On a List a negative count turns the direction round, so RotateBack(-2) does what
  // RotateFront(2) does. A Vector refuses a negative count and returns false.
  EXPECT_TRUE(list.RotateBack(-2));  // two heads to the tail
  EXPECT_EQ("2,3,4,0,1", Describe(list));
  EXPECT_TRUE(list.RotateFront(-2));
  EXPECT_EQ("0,1,2,3,4", Describe(list));
  EXPECT_TRUE(list.RotateBack(1));   // the tail to the head
  EXPECT_EQ("4,0,1,2,3", Describe(list));

  Vector<int32_t> vector;
  for (int i = 0; i < 5; ++i) vector.Append(i);
  EXPECT_FALSE(vector.RotateFront(-2));
}

TEST(SequenceList, ElementsKeepTheirAddresses) {
  List<String> list;
  // The pointer must stay valid through a prepend, a hundred appends and a sort, so List has to
  // relink its elements and not move them. RemoveElement goes by address, not by value: of 102
  // elements just this one goes.
  String* first = &list.Append("a");
  list.Prepend("z");
  for (int i = 0; i < 100; ++i) list.Append("x");
  list.Sort(CompareStrings);
  EXPECT_STREQ("a", first->Text());
  EXPECT_TRUE(list.RemoveElement(first));
  EXPECT_FALSE(list.RemoveElement(first));
  EXPECT_EQ(101, list.Count());
}

TEST(SequenceSort, StringsSortIgnoringCase) {
  Vector<String> v;
  for (const char* text : {"beta", "Alpha", "alpha2", "BETA0", ""}) v.Append(text);
  // Comparing plain bytes would put BETA0 before alpha2, since capitals come first in ASCII. The
  // leading bar in the expected text belongs to the empty string, which sorts to the front.
  v.Sort(CompareStrings);
  std::string joined;
  for (const String& s : v) joined += std::string(s.Text()) + "|";
  EXPECT_EQ("|Alpha|alpha2|beta|BETA0|", joined);
}

}  // namespace
