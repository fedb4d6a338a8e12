// Restricting repeated attributes to some of their instances, and validating instance names
// against attributes.
#include <string>

#include "repcap_fixture.h"

namespace zor::test {
namespace {

// kUnknown is never registered by Populate, so any call naming it fails with
// ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN.
constexpr ViAttr kRepeated = 2100001;   // over "Channel": 1, 2, 3, 4, Aux
constexpr ViAttr kSingle = 2100002;     // over "Solo": A
constexpr ViAttr kPlain = 2100003;      // not repeated
constexpr ViAttr kUnsupported = 2100004;  // over "Channel", marked not supported
constexpr ViAttr kOverTrace = 2100005;  // over "Trace": T1, T2
constexpr ViAttr kUnknown = 2199999;

class RepCapSelectorTest : public RepCapFixture {
 protected:
  // The base setup runs first, then Populate writes the tables and attributes into vi_.
  void SetUp() override {
    RepCapFixture::SetUp();
    Populate();
  }

  // A fresh session with the tables and attributes above.
  void Reopen() {
    // Each case gets a new session and an empty thread error record. An error left over from an
    // earlier case would stay stored and hide the error this case expects, because a later error
    // does not replace a stored one.
    ASSERT_EQ(Dispose(vi_), VI_SUCCESS);
    Zor_ClearErrorInfo(VI_NULL);
    vi_ = OpenSession();
    Populate();
  }

  // The three tables are built before the attributes that range over them are added.
  void Populate() {
    ASSERT_STATUS(Zor_BuildChannelTable(vi_, "1,2,3,4,Aux", 0, 0), VI_SUCCESS);
    ASSERT_STATUS(Zor_BuildRepCapTable(vi_, "Solo", "A"), VI_SUCCESS);
    ASSERT_STATUS(Zor_BuildRepCapTable(vi_, "Trace", "T1,T2"), VI_SUCCESS);
    // kRepeated is added as a plain attribute, but the channel-based flag places it over the
    // Channel table.
    AddPlain(vi_, kRepeated, ZOR_VAL_CHANNEL_BASED);
    AddRepeated(vi_, "Solo", kSingle);
    AddPlain(vi_, kPlain);
    AddRepeated(vi_, "Channel", kUnsupported, ZOR_VAL_NOT_SUPPORTED);
    AddRepeated(vi_, "Trace", kOverTrace);
  }
};

// An unrestricted attribute over the Channel table lists these five names, in table order.
const NameList kAllChannels = {"1", "2", "3", "4", "Aux"};

// Builds the elaboration the engine records for a rejected name; for example, Quoted("X") gives
// Name: "X".
std::string Quoted(const std::string& item) { return "Name: \"" + item + "\""; }

TEST_F(RepCapSelectorTest, RestrictionKeepsOnlyTheListedInstances) {
  struct Case {
    const char* first;   // an earlier restriction, or nullptr for none
    const char* second;
    ViStatus status;
    std::string elaboration;
    NameList instances;  // afterwards, place by place
  };
  // The 100-character name is rejected, and only its first 80 characters come back inside the
  // quotes.
  const std::string longItem(100, 'x');
  // Leading and trailing blanks are trimmed, empty items are skipped, duplicates collapse and
  // matching ignores case, so " aux" selects "Aux". Empty and null lists remove every instance. A
  // list with any unknown name changes nothing, even when the names before it were valid. A blank
  // inside an item is kept, so "1 2" is one unknown name. After "1,3", the list "1,2" fails on "2"
  // and the set stays {1,3}.
  const Case cases[] = {
      {nullptr, "1, 3", VI_SUCCESS, "", {"1", "-", "3", "-", "-"}},
      {nullptr, " 2 ,2,, aux,", VI_SUCCESS, "", {"-", "2", "-", "-", "Aux"}},  // list syntax
      {nullptr, "", VI_SUCCESS, "", {"-", "-", "-", "-", "-"}},
      {nullptr, nullptr, VI_SUCCESS, "", {"-", "-", "-", "-", "-"}},
      {nullptr, "1,X,3", ZOR_ERROR_UNKNOWN_REPCAP_NAME, Quoted("X"), kAllChannels},
      {nullptr, "1 2", ZOR_ERROR_UNKNOWN_REPCAP_NAME, Quoted("1 2"), kAllChannels},
      {nullptr, longItem.c_str(), ZOR_ERROR_UNKNOWN_REPCAP_NAME, Quoted(longItem.substr(0, 80)), kAllChannels},
      // A second restriction can only narrow the set.
      {"1,3", "3", VI_SUCCESS, "", {"-", "-", "3", "-", "-"}},
      {"1,3", "1,2", ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP, Quoted("2"), {"1", "-", "3", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first ? c.first : "(none)") + " then " +
                 (c.second ? c.second : "(null)"));
    // The session is rebuilt for each case so that one case's restriction cannot narrow the next.
    Reopen();
    if (c.first != nullptr) {
      ASSERT_EQ(Zor_RestrictAttrToInstances(vi_, kRepeated, c.first), VI_SUCCESS);
    }
    EXPECT_EQ(Zor_RestrictAttrToInstances(vi_, kRepeated, c.second), c.status);
    // The returned status is also recorded as the primary error: the quoted name is the
    // elaboration on failure, and the elaboration is empty on success.
    const ErrorInfo error = TakeErrorInfo();
    EXPECT_EQ(error.primary, c.status);
    EXPECT_EQ(error.elaboration, c.elaboration);
    EXPECT_EQ(Instances(kRepeated), c.instances);
  }
}

// "AUX" matches "Aux" regardless of case but was restricted away, so it fails as not valid rather
// than as unknown.
TEST_F(RepCapSelectorTest, RemovedInstancesCannotBeSelected) {
  ASSERT_EQ(Zor_RestrictAttrToChannels(vi_, kRepeated, "1,3"), VI_SUCCESS);
  const struct {
    const char* name;
    ViStatus status;
  } cases[] = {{"1", VI_SUCCESS}, {"3", VI_SUCCESS}, {"2", ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP},
               {"AUX", ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Zor_ValidateAttrForRepCapName(vi_, c.name, kRepeated), c.status);
    EXPECT_EQ(TakeErrorInfo().primary, c.status);
  }
  // Other attributes over the same table keep every instance.
  EXPECT_EQ(Instances(kUnsupported), kAllChannels);
}

// The attribute is checked before the list, so an empty list on a plain attribute still fails as
// not repeated. An unsupported attribute reports the name it was given.
TEST_F(RepCapSelectorTest, RestrictionNeedsARepeatedAttribute) {
  const struct {
    ViAttr id;
    const char* list;
    ViStatus status;
    std::string elaboration;
  } cases[] = {
      {kPlain, "1", ZOR_ERROR_NOT_REPCAP_ATTRIBUTE, ""},
      {kPlain, "", ZOR_ERROR_NOT_REPCAP_ATTRIBUTE, ""},
      {kUnknown, "1", ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN, ""},
      {kUnsupported, "1", ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED, Quoted("1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Zor_RestrictAttrToInstances(vi_, c.id, c.list), c.status);
    const ErrorInfo error = TakeErrorInfo();
    EXPECT_EQ(error.primary, c.status);
    EXPECT_EQ(error.elaboration, c.elaboration);
  }
  // The rejected attempt on kUnsupported leaves its instances untouched.
  EXPECT_EQ(Instances(kUnsupported), kAllChannels);
}

TEST_F(RepCapSelectorTest, ChannelFormsUseTheAttributesOwnTable) {
  // "t2" is looked up in the Trace table that kOverTrace ranges over, not in the Channel table,
  // and it matches "T2" regardless of case.
  EXPECT_EQ(Zor_RestrictAttrToChannels(vi_, kOverTrace, "t2"), VI_SUCCESS);
  EXPECT_EQ(Instances(kOverTrace), (NameList{"-", "T2"}));
  EXPECT_EQ(Zor_ValidateAttrForChannel(vi_, "T2", kOverTrace), VI_SUCCESS);
  EXPECT_EQ(Zor_ValidateAttrForChannel(vi_, "T1", kOverTrace), ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP);
  // "1" exists only in the Channel table, so for a Trace attribute it is unknown.
  EXPECT_EQ(Zor_ValidateAttrForChannel(vi_, "1", kOverTrace), ZOR_ERROR_UNKNOWN_REPCAP_NAME);
  // The record still holds the error from the "T1" call, because the later, different error does
  // not replace an error already stored.
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP);
}

// A single-instance attribute needs no name, a repeated one requires a name, and a plain one
// rejects any non-empty name, even a blank. Unsupported and unknown attributes fail before the
// name is looked at.
TEST_F(RepCapSelectorTest, ValidationFollowsInstanceSelection) {
  const struct {
    const char* name;
    ViAttr id;
    ViStatus status;
  } cases[] = {
      {"", kSingle, VI_SUCCESS},  // one name: none needed
      {nullptr, kSingle, VI_SUCCESS},
      {"a", kSingle, VI_SUCCESS},
      {"", kRepeated, ZOR_ERROR_REPCAP_NAME_REQUIRED},
      {nullptr, kRepeated, ZOR_ERROR_REPCAP_NAME_REQUIRED},
      {"aux", kRepeated, VI_SUCCESS},
      {"4", kRepeated, VI_SUCCESS},
      {" ", kRepeated, ZOR_ERROR_UNKNOWN_REPCAP_NAME},  // names are not trimmed
      {" 1", kRepeated, ZOR_ERROR_UNKNOWN_REPCAP_NAME},
      {"9", kRepeated, ZOR_ERROR_UNKNOWN_REPCAP_NAME},
      {"", kPlain, VI_SUCCESS},
      {nullptr, kPlain, VI_SUCCESS},
      {"1", kPlain, ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED},
      {" ", kPlain, ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED},
      {"1", kUnsupported, ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED},
      {"", kUnsupported, ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED},
      {"1", kUnknown, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " / " + std::to_string(c.id));
    // Both validation forms must give the same status. The record then keeps that status, since
    // the second call stores the same error and validation never adds an elaboration.
    EXPECT_EQ(Zor_ValidateAttrForRepCapName(vi_, c.name, c.id), c.status);
    EXPECT_EQ(Zor_ValidateAttrForChannel(vi_, c.name, c.id), c.status);
    const ErrorInfo error = TakeErrorInfo();
    EXPECT_EQ(error.primary, c.status);
    EXPECT_EQ(error.elaboration, "");
  }
  EXPECT_EQ(Instances(kRepeated), kAllChannels);  // validation changes nothing
}

// classVi is linked to vi_, so the restriction made through classVi lands on vi_'s attribute,
// which Instances reads.
TEST_F(RepCapSelectorTest, AttributesOfALinkedSessionAreRestrictedThere) {
  const ViSession classVi = OpenSession();
  ASSERT_EQ(Zor_SetSpecificDriverSession(classVi, vi_), VI_SUCCESS);
  EXPECT_EQ(Zor_RestrictAttrToChannels(classVi, kRepeated, "2"), VI_SUCCESS);
  EXPECT_EQ(Instances(kRepeated), (NameList{"-", "2", "-", "-", "-"}));
  EXPECT_EQ(Zor_ValidateAttrForChannel(classVi, "1", kRepeated), ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP);
  // The failed validation is recorded on classVi, the handle the call was made through.
  EXPECT_EQ(TakeErrorInfo(classVi).primary, ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP);
}

}  // namespace
}  // namespace zor::test
