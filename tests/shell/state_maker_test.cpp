// The state registry: which maker supplies the first state, switching by key, and its errors.
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "shell/shell.h"
#include "shell/state_maker.h"
#include "shell_fixture.h"

namespace {

// Checks the list of makers with StateMaker objects built inside each test, whose order of
// construction is the order of registration. CreateFirstState picks the newest maker marked as
// default, or the newest of all if none is marked, and SwitchStateByKey moves between their
// states. The fixture empties the registry before each of its tests, and this array counts
// constructions by tag, so a test can tell a reused state from a new one.
int constructed[3];

// A state type per tag, counting its constructions.
template <int Tag>
class TaggedState : public State {
 public:
  TaggedState() { ++constructed[Tag]; }
  bool KeyPressed(int, int) override { return false; }
  void Mouse(int, int, int, int, int, int, int) override {}
  void Update(double) override {}
  void Render() override {}
  bool Open(const char*) override { return false; }
  static constexpr int tag = Tag;
};

class ThrowingState : public TaggedState<0> {
 public:
  // The base constructor has finished by now, so the throw comes from a partly built object, which
  // the language unwinds.
  ThrowingState() { throw std::runtime_error("cannot start"); }
};

class StateMakerTest : public ShellFixture {
 protected:
  void SetUp() override {
    // The base SetUp has to run, or makers registered elsewhere in the program would stay in the
    // list. The counts are global and would otherwise carry over between tests.
    ShellFixture::SetUp();
    for (int& count : constructed) count = 0;
  }
};

// Deletes a maker's state at the end of a test (makers never do so themselves).
struct InstanceReaper {
  // Held by reference, so the destructor sees a state created after the reaper was declared; if
  // none was, it deletes null, which does nothing.
  StateMakerBase& maker;
  ~InstanceReaper() { delete maker.instance; }
};

TEST_F(StateMakerTest, FirstStateComesFromTheDefaultOrElseTheNewestMaker) {
  struct Case {
    const char* what;
    bool defaults[3];  // registration order: maker 0 oldest, maker 2 newest
    int expected;
  };
  const Case cases[] = {
      {"single maker, not default", {false, false, false}, 2},
      {"none marked: newest wins", {false, false, false}, 2},
      {"the oldest one marked", {true, false, false}, 0},
      {"two marked: the newer marked one wins", {true, true, false}, 1},
      {"all marked", {true, true, true}, 2},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Each case starts from an empty list, and currentState still points at the state deleted at
    // the end of the previous case.
    stateMakers = nullptr;
    currentState = nullptr;
    std::unique_ptr<StateMaker<TaggedState<0>>> maker0;
    std::unique_ptr<StateMaker<TaggedState<1>>> maker1;
    // The first case registers maker 2 alone, which leaves two null entries in makers; the loop
    // below skips them.
    if (i > 0) {
      maker0.reset(new StateMaker<TaggedState<0>>(SDLK_F1, c.defaults[0]));
      maker1.reset(new StateMaker<TaggedState<1>>(SDLK_F2, c.defaults[1]));
    }
    StateMaker<TaggedState<2>> maker2(SDLK_F3, c.defaults[2]);
    StateMakerBase* makers[3] = {maker0.get(), maker1.get(), &maker2};
    // With defaults {true, true, false} the list reads 2, 1, 0 from the newest: 2 is not marked
    // and 1 is, so maker 1 supplies the state.
    State* first = CreateFirstState();
    EXPECT_EQ(first, currentState);
    ASSERT_NE(makers[c.expected], nullptr);
    EXPECT_EQ(first, makers[c.expected]->instance);
    for (int m = 0; m < 3; ++m) {
      if (makers[m] && m != c.expected) {
        EXPECT_EQ(makers[m]->instance, nullptr);
      }
    }
    delete first;
  }
}

TEST_F(StateMakerTest, SwitchingReturnsTheSameObjectAndMissesChangeNothing) {
  StateMaker<TaggedState<0>> mapMaker(SDLK_F1, false);
  StateMaker<TaggedState<1>> otherMaker(SDLK_F2, false);
  // Declared after the makers, so the reapers are destroyed first, while the makers still exist.
  InstanceReaper reapMap{mapMaker};
  InstanceReaper reapOther{otherMaker};

  State* first = CreateFirstState();
  EXPECT_EQ(first, otherMaker.instance);

  SwitchStateByKey(SDLK_F1);
  EXPECT_EQ(currentState, mapMaker.instance);
  // Asking again for the current key must not build a second state; the count of 1 below confirms
  // it.
  SwitchStateByKey(SDLK_F1);
  EXPECT_EQ(currentState, mapMaker.instance);
  SwitchStateByKey(SDLK_F2);
  EXPECT_EQ(currentState, first) << "the earlier state comes back unchanged";
  SwitchStateByKey(SDLK_F9);
  EXPECT_EQ(currentState, first) << "a key without a maker changes nothing";
  EXPECT_EQ(constructed[0], 1);
  EXPECT_EQ(constructed[1], 1);
}

TEST_F(StateMakerTest, RegistryIsANewestFirstList) {
  StateMaker<TaggedState<0>> older(SDLK_a, false);
  StateMaker<TaggedState<1>> newer(SDLK_b, true);
  EXPECT_EQ(stateMakers, &newer);
  EXPECT_EQ(newer.next, &older);
  EXPECT_EQ(older.next, nullptr);
  EXPECT_EQ(newer.key, SDLK_b);
  EXPECT_TRUE(newer.isDefault);
  // Registering a maker constructs no state.
  EXPECT_EQ(older.instance, nullptr);
}

TEST_F(StateMakerTest, ConstructorExceptionPropagatesAndLeavesNoInstance) {
  StateMaker<ThrowingState> maker(SDLK_F1, false);
  EXPECT_THROW(maker.Create(), std::runtime_error);
  EXPECT_EQ(maker.instance, nullptr);
}

using StateMakerDeathTest = StateMakerTest;

TEST_F(StateMakerDeathTest, DuplicateKeyIsFatal) {
  StateMaker<TaggedState<0>> first(SDLK_F1, false);
  // The clashing maker is built in the death test's child process, so the exit does not end the
  // test program. Key 282 in the message is SDLK_F1.
  EXPECT_EXIT(StateMaker<TaggedState<1>>(SDLK_F1, true), ::testing::ExitedWithCode(1),
              "^pebbleskip: internal fault: two game states are bound to key 282\nFatal error\n$");
}

TEST_F(StateMakerDeathTest, EmptyRegistryIsFatal) {
  // The fixture's SetUp has already emptied the registry.
  EXPECT_EXIT(CreateFirstState(), ::testing::ExitedWithCode(1),
              "^pebbleskip: internal fault: no game state is linked in\nFatal error\n$");
}

TEST(FatalErrorDeathTest, WritesTheMessageAndFailsTheProcess) {
  // EXPECT_EXIT matches standard error only, so the anchored pattern shows that the printf line is
  // not part of it.
  EXPECT_EXIT(
      {
        std::printf("log line before\n");
        FatalError();
      },
      ::testing::ExitedWithCode(1), "^Fatal error\n$");
}

}  // namespace
