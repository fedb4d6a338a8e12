// A driver session talking to the fake VISA library: the fixture binds the library, keeps the
// fake's state to restore it afterwards and opens a complete engine session with an I/O
// session; as every engine test, it checks at the end that no call left the session locked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "session/session.h"
#include "io/base/visa_binding.h"
#include "loader_spy.h"
#include "zor.h"

namespace zor::test {

constexpr ViSession kIoSession = 0x77;
constexpr ViStatus kVisaTimeout = static_cast<ViStatus>(0xBFFF0015);
constexpr ViStatus kVisaIoError = static_cast<ViStatus>(0xBFFF003E);
constexpr ViStatus kVisaMaxCount = static_cast<ViStatus>(0x3FFF0006);

// EngineTest's checks (no call leaves the session locked, errors emptied) around a driver
// session of its own.
class DriverSessionTest : public EngineTest {
 protected:
  DriverSessionTest() : EngineTest(First::kNone) {}

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(visa::BindVisa(), VI_SUCCESS) << "the fake VISA library is not on the loader's path";
    fake_ = LoadedFakeVisa();
    ASSERT_NE(fake_, nullptr);
    saved_ = *fake_;
    ASSERT_EQ(Zor_SpecificDriverNew("io01", "", &vi_), VI_SUCCESS);
    Keep(vi_);
    Data().ioSession = kIoSession;
  }
  void TearDown() override {
    EngineTest::TearDown();
    if (fake_ != nullptr) *fake_ = saved_;
  }

  using EngineTest::Data;
  SessionData& Data() { return Data(vi_); }

  // The fake answers as an instrument; its logs start empty.
  void Model(size_t instrumentBytes = 0) {
    FakeVisaState& fake = *fake_;
    fake.modelled = 1;
    fake.readLength = instrumentBytes;
    fake.readOffset = 0;
    fake.readsLogged = fake.writesLogged = fake.setsLogged = 0;
    fake.readSteps = fake.readStepsUsed = fake.writeSteps = fake.writeStepsUsed = 0;
    fake.setSteps = fake.setStepsUsed = 0;
    fake.written = 0;
  }
  void ScriptReads(const std::vector<FakeVisaStep>& steps) {
    fake_->readSteps = static_cast<int>(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) fake_->readScript[i] = steps[i];
  }
  void ScriptWrites(const std::vector<FakeVisaStep>& steps) {
    fake_->writeSteps = static_cast<int>(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) fake_->writeScript[i] = steps[i];
  }
  std::vector<uint32_t> ReadCounts() const { return Counts(fake_->reads, fake_->readsLogged); }
  std::vector<uint32_t> WriteCounts() const { return Counts(fake_->writes, fake_->writesLogged); }
  template <typename Logged>
  static std::vector<uint32_t> Counts(const Logged* log, int n) {
    std::vector<uint32_t> counts;
    for (int i = 0; i < n; ++i) counts.push_back(log[i].count);
    return counts;
  }

  // Sets the cache of a driver attribute and reports whether it is cached.
  void AddCachedAttribute(ViAttr id) {
    ASSERT_EQ(Zor_AddAttributeViInt32(vi_, id, "cached", 0, 0, nullptr, nullptr, nullptr),
              VI_SUCCESS);
    ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, id, 0, 5), VI_SUCCESS);
    ASSERT_TRUE(IsCached(id));
  }
  bool IsCached(ViAttr id) {
    ViBoolean cached = VI_FALSE;
    EXPECT_EQ(Zor_AttributeIsCached(vi_, nullptr, id, &cached), VI_SUCCESS);
    return cached != VI_FALSE;
  }

  FakeVisaState* fake_ = nullptr;
  FakeVisaState saved_{};
};

}  // namespace zor::test
