/*
 * Checks how sessions of specific, class and simulation drivers are created and what the two
 * default-setup calls do. CreationTest adds a reader of string attributes and ExpectNothingLeft,
 * which brackets a failing creation between two fresh sessions and checks that every handle number
 * issued in between is dead. The tests cover argument checks, option strings applied to the
 * inherent attributes, failures that reach the configuration store, creation from several threads
 * at once, and the lock state after a default setup.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine_test_support.h"

namespace zor::test {
namespace {

class CreationTest : public EngineTest {
 protected:
  CreationTest() : EngineTest(First::kNone) {}

  std::string GetString(ViSession vi, ViAttr id) {
    // 1024 bytes hold up to 1023 characters, so a 511-character driver setup reads back whole.
    char buffer[1024] = "";
    EXPECT_STATUS(Zor_GetAttributeViString(vi, nullptr, id, 0, sizeof buffer, buffer), VI_SUCCESS);
    return buffer;
  }

  // Runs a creation that is expected to fail and checks that the handle it was issued is gone.
  template <typename Create>
  void ExpectNothingLeft(Create create) {
    // Relies on handles being issued in rising order with no other creator running: the failed
    // creation must have taken at least one number between before and after, and none of those
    // numbers may still name a session.
    const ViSession before = OpenDriverSession("");
    create();
    const ViSession after = OpenDriverSession("");
    ASSERT_GT(after, before + 1) << "the failed creation was issued a handle";
    for (ViSession vi = before + 1; vi < after; ++vi) {
      ViAddr data = nullptr;
      EXPECT_STATUS(ZorSession_GetDataPtr(vi, &data), ZOR_ERROR_INVALID_SESSION_HANDLE) << vi;
      EXPECT_EQ(Zor_SessionIsAvailable(vi), VI_FALSE) << vi;
    }
    // Clears what the failed creation recorded for VI_NULL so that it does not reach the next case
    // or test.
    Zor_ClearErrorInfo(VI_NULL);
  }
};

TEST_F(CreationTest, SpecificDriverArgumentsAreCheckedFirst) {
  const struct {
    const char* prefix;
    bool withOutput;
    // Null, empty and blank prefixes give "Prefix" even when the output is null too, so the prefix
    // is checked before the output, which is reported as "Session".
    const char* elaboration;
  } cases[] = {
      {nullptr, true, "Prefix"},  {"", true, "Prefix"},       {" \t\n", true, "Prefix"},
      {nullptr, false, "Prefix"}, {"Dmm", false, "Session"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elaboration);
    ViSession vi = 99;
    EXPECT_EQ(Zor_SpecificDriverNew(c.prefix, "", c.withOutput ? &vi : nullptr),
              ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(vi, 99u) << "nothing is written through the output";
    const ErrorInfo error = TakeErrorInfo(VI_NULL);
    EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(error.elaboration, c.elaboration);
  }
}

TEST_F(CreationTest, ASpecificDriverSessionWithoutOptions) {
  for (const char* optionString : {"", static_cast<const char*>(nullptr), " , "}) {
    ViSession vi = 0;
    // The prefix is kept as given, blanks included, and a null, empty or separator-only option
    // string leaves range checking on and simulation off.
    ASSERT_EQ(Zor_SpecificDriverNew(" Dmm34401 ", optionString, &vi), VI_SUCCESS);
    Keep(vi);
    EXPECT_NE(vi, 0u);
    EXPECT_EQ(Data(vi).creationComplete, VI_TRUE);
    EXPECT_EQ(Data(vi).simulateFixed, VI_FALSE);
    EXPECT_EQ(GetString(vi, ZOR_ATTR_SPECIFIC_DRIVER_PREFIX), " Dmm34401 ");
    EXPECT_EQ(GetString(vi, ZOR_ATTR_DRIVER_SETUP), "");
    EXPECT_EQ(Zor_RangeChecking(vi), VI_TRUE);
    EXPECT_EQ(Zor_Simulating(vi), VI_FALSE);
    EXPECT_EQ(TakeErrorInfo(vi).primary, VI_SUCCESS);
  }
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
}

TEST_F(CreationTest, OptionsAreAppliedToTheInherentAttributes) {
  const ViSession vi = OpenDriverSession(
      "Simulate=1, RangeCheck=0, Cache=False, QueryInstrStatus=1, RecordCoercions=1, "
      "InterchangeCheck=1, DriverSetup=Model:34401A; Trace:On, UseSpecificSimulation=0");
  SessionData& data = Data(vi);
  EXPECT_EQ(data.simulate, VI_TRUE);
  // simulateFixed follows only from an explicit Simulate option, which is why the second session
  // below may switch simulation on and off.
  EXPECT_EQ(data.simulateFixed, VI_TRUE);
  EXPECT_EQ(data.rangeCheckEnabled, VI_FALSE);
  EXPECT_EQ(data.cacheEnabled, VI_FALSE);
  EXPECT_EQ(data.queryInstrStatus, VI_TRUE);
  EXPECT_EQ(data.recordCoercions, VI_TRUE);
  EXPECT_EQ(data.interchangeCheck, VI_TRUE);
  EXPECT_EQ(data.useSpecificSimulation, VI_TRUE) << "accepted and ignored";
  // A ';' does not end an entry, so everything up to the next comma becomes the driver setup.
  EXPECT_EQ(GetString(vi, ZOR_ATTR_DRIVER_SETUP), "Model:34401A; Trace:On");

  // Without Simulate the session may leave simulation again later.
  const ViSession other = OpenDriverSession("Cache=0");
  EXPECT_EQ(Data(other).simulateFixed, VI_FALSE);
  EXPECT_EQ(Zor_SetAttributeViBoolean(other, nullptr, ZOR_ATTR_SIMULATE, 0, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(Zor_SetAttributeViBoolean(other, nullptr, ZOR_ATTR_SIMULATE, 0, VI_FALSE), VI_SUCCESS);

  // A long driver setup is kept cut to 511 characters.
  const std::string setup(700, 's');
  const ViSession cut = OpenDriverSession(("DriverSetup=" + setup).c_str());
  EXPECT_EQ(GetString(cut, ZOR_ATTR_DRIVER_SETUP), setup.substr(0, 511));
}

TEST_F(CreationTest, AFailedSpecificDriverCreationLeavesNothing) {
  const struct {
    const char* optionString;
    ViStatus status;
    const char* elaboration;
  } cases[] = {
      {"LogicalName=MyDmm", ZOR_ERROR_CONFIG_SERVER_MISSING, ""},
      {"Simulate=1, LogicalName = MyDmm", ZOR_ERROR_CONFIG_SERVER_MISSING, ""},
      {"LogicalName=", ZOR_ERROR_OPTION_VALUE_MISSING, ""},
      {"=1", ZOR_ERROR_OPTION_NAME_MISSING, ""},
      {"Simulate", ZOR_ERROR_OPTION_VALUE_MISSING, ""},
      {"Simulate=1,Bogus=1", ZOR_ERROR_UNKNOWN_OPTION_NAME, "Bogus"},
      {"Simulate=yes", ZOR_ERROR_UNKNOWN_OPTION_VALUE, "yes"},
      {"DriverSetup=x,Cache=maybe", ZOR_ERROR_UNKNOWN_OPTION_VALUE, "maybe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.optionString);
    ExpectNothingLeft([&] {
      Zor_ClearErrorInfo(VI_NULL);
      ViSession vi = 99;
      // A logical name needs the configuration store, so the creation fails even when every other
      // option is valid; unlike the argument checks above, these failures write VI_NULL to the
      // output.
      EXPECT_EQ(Zor_SpecificDriverNew("Dmm", c.optionString, &vi), c.status);
      EXPECT_EQ(vi, VI_NULL);
      const ErrorInfo error = TakeErrorInfo(VI_NULL);
      EXPECT_EQ(error.primary, c.status);
      EXPECT_EQ(error.elaboration, c.elaboration);
    });
  }
}

TEST_F(CreationTest, ClassDriverSessionsCannotBeCompleted) {
  ViConstString functions[] = {"Initiate", "Fetch", nullptr};
  const struct {
    const char* logicalName;
    const char* classPrefix;
  } blanks[] = {{nullptr, "ZorDmm"}, {"", "ZorDmm"}, {" ", "ZorDmm"}, {"MyDmm", nullptr},
                {"MyDmm", "\t"},     {nullptr, nullptr}};
  for (const auto& b : blanks) {
    // Blank logical names or class prefixes are refused without an elaboration and, unlike the
    // specific-driver argument checks, VI_NULL is written through the output.
    ViSession vi = 99;
    EXPECT_EQ(Zor_ClassDriverNew(b.logicalName, b.classPrefix, functions, &vi),
              ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(vi, VI_NULL);
    const ErrorInfo error = TakeErrorInfo(VI_NULL);
    EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(error.elaboration, "");
    EXPECT_EQ(Zor_ClassDriverNew(b.logicalName, b.classPrefix, functions, nullptr),
              ZOR_ERROR_INVALID_PARAMETER);
  }

  for (const bool withOutput : {true, false}) {
    ExpectNothingLeft([&] {
      Zor_ClearErrorInfo(VI_NULL);
      ViSession vi = 99;
      // With valid arguments the creation gets as far as the configuration store; a null output is
      // accepted and left as it was, and a null list of functions fails the same way.
      EXPECT_EQ(Zor_ClassDriverNew("MyDmm", "ZorDmm", functions, withOutput ? &vi : nullptr),
                ZOR_ERROR_CONFIG_SERVER_MISSING);
      EXPECT_EQ(vi, withOutput ? VI_NULL : 99u);
      EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_CONFIG_SERVER_MISSING);
    });
  }
  ExpectNothingLeft([&] {
    EXPECT_EQ(Zor_ClassDriverNew("MyDmm", "ZorDmm", nullptr, nullptr), ZOR_ERROR_CONFIG_SERVER_MISSING);
  });
}

TEST_F(CreationTest, SimulationDriverSessionsCannotBeCompleted) {
  for (const bool withOutput : {true, false}) {
    ExpectNothingLeft([&] {
      Zor_ClearErrorInfo(VI_NULL);
      ViSession vi = 99;
      EXPECT_EQ(Zor_SimulationDriverNew("DmmSim", withOutput ? &vi : nullptr),
                ZOR_ERROR_CONFIG_SERVER_MISSING);
      EXPECT_EQ(vi, withOutput ? VI_NULL : 99u);
      const ErrorInfo error = TakeErrorInfo(VI_NULL);
      EXPECT_EQ(error.primary, ZOR_ERROR_CONFIG_SERVER_MISSING);
      EXPECT_EQ(error.elaboration, "");
    });
  }
}

TEST_F(CreationTest, SessionsAreCreatedFromSeveralThreadsAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 25;
  std::vector<std::vector<ViSession>> created(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &created] {
      for (int i = 0; i < kPerThread; ++i) {
        ViSession vi = 0;
        // Alternating on i + t gives every thread both simulated and plain sessions, and the
        // failing creation between them must still write VI_NULL while other threads create
        // sessions.
        const bool simulate = (i + t) % 2 == 0;
        // ASSERT_EQ inside a thread ends only this lambda; the count of distinct handles after the
        // join then comes up short.
        ASSERT_EQ(Zor_SpecificDriverNew("Dmm", simulate ? "Simulate=1" : "Cache=0", &vi), VI_SUCCESS);
        EXPECT_EQ(Zor_Simulating(vi), simulate ? VI_TRUE : VI_FALSE);
        ViSession failed = 99;
        EXPECT_EQ(Zor_SpecificDriverNew("Dmm", "Bogus=1", &failed), ZOR_ERROR_UNKNOWN_OPTION_NAME);
        EXPECT_EQ(failed, VI_NULL);
        created[static_cast<std::size_t>(t)].push_back(vi);
      }
      Zor_ClearErrorInfo(VI_NULL);
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<ViSession> distinct;
  for (const auto& list : created) {
    for (const ViSession vi : list) {
      distinct.insert(vi);
      EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
    }
  }
  // 4 threads of 25 sessions give 100 handles, all of which must differ.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

TEST_F(CreationTest, DefaultSetupOfALogicalName) {
  const ViSession vi = OpenDriverSession("");
  EXPECT_EQ(Zor_ApplyDefaultSetup(vi), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(vi).primary, VI_SUCCESS);

  // A session that carries a logical name asks the store for its setup.
  SessionData& data = Data(vi);
  // Writing the logical name needs creationComplete off; it is set back to VI_TRUE right after, so
  // the call below sees a complete session.
  data.creationComplete = VI_FALSE;  // the engine itself may still write the name
  ASSERT_EQ(Zor_SetAttributeViString(vi, nullptr, ZOR_ATTR_LOGICAL_NAME, 0, "MyDmm"), VI_SUCCESS);
  data.creationComplete = VI_TRUE;
  EXPECT_EQ(Zor_ApplyDefaultSetup(vi), ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(TakeErrorInfo(vi).primary, ZOR_ERROR_CONFIG_SERVER_MISSING);

  // A session without the attribute, and a handle without a session.
  ViSession bare = 0;
  ASSERT_EQ(NewEngineSession(&bare), VI_SUCCESS);
  Keep(bare);
  // A session from NewEngineSession has no logical-name attribute, so the call fails before any
  // store is asked.
  EXPECT_EQ(Zor_ApplyDefaultSetup(bare), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo(bare).primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  Zor_ClearErrorInfo(VI_NULL);
  // No session holds this handle, so the error is recorded under VI_NULL.
  EXPECT_EQ(Zor_ApplyDefaultSetup(0xFFFFF0u), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  // The session lock is not left taken.
  ViBoolean held = VI_FALSE;
  // Taking and releasing the lock, then disposing a new session, checks that the failing paths of
  // Zor_ApplyDefaultSetup above left no level of the lock held.
  EXPECT_EQ(Zor_LockSession(vi, &held), VI_SUCCESS);
  EXPECT_EQ(Zor_UnlockSession(vi, &held), VI_SUCCESS);
  ViSession gone = 0;
  ASSERT_EQ(Zor_SpecificDriverNew("Dmm", "", &gone), VI_SUCCESS);
  EXPECT_EQ(Zor_Dispose(gone), VI_SUCCESS) << "no level of the lock is still held";
}

TEST_F(CreationTest, DefaultSetupOfASimulationDriver) {
  const ViSession vi = OpenDriverSession("");
  // A null or empty setup name asks for nothing and succeeds; only a real name reaches the
  // configuration store.
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EQ(Zor_ApplySimulationDriverDefaultSetup(vi, name), VI_SUCCESS);
  }
  EXPECT_EQ(TakeErrorInfo(vi).primary, VI_SUCCESS);
  EXPECT_EQ(Zor_ApplySimulationDriverDefaultSetup(vi, "DmmSetup"), ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(TakeErrorInfo(vi).primary, ZOR_ERROR_CONFIG_SERVER_MISSING);
  Zor_ClearErrorInfo(VI_NULL);
  EXPECT_EQ(Zor_ApplySimulationDriverDefaultSetup(0xFFFFF0u, "DmmSetup"), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

}  // namespace
}  // namespace zor::test
