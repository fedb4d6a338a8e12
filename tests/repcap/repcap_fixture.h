// What the repeated-capability tests add to the engine fixture: the names of a table, an
// attribute's instances seen from inside, and attributes added for a test.
#pragma once

#include <string>
#include <vector>

#include "attribute/attribute.h"
#include "engine_test_support.h"

namespace zor::test {

class RepCapFixture : public EngineTest {
 protected:
  // The names of a table in position order, read with Zor_GetNthRepCapName.
  static std::vector<std::string> Names(ViSession vi, const char* repCapName) {
    std::vector<std::string> names;
    for (ViInt32 index = 1;; ++index) {
      ViConstString name = nullptr;
      EXPECT_STATUS(Zor_GetNthRepCapName(vi, repCapName, index, &name), VI_SUCCESS);
      if (name == nullptr) return names;
      names.emplace_back(name);
    }
  }
  std::vector<std::string> Names(const char* repCapName) const { return Names(vi_, repCapName); }

  // The instances of an attribute of `vi`, place by place: the instance's name, or "-" for an
  // empty place. Each instance must sit at the place its index names.
  static std::vector<std::string> Instances(ViSession vi, ViAttr id) {
    SessionData* data = nullptr;
    EXPECT_STATUS(LookupSession(vi, &data), VI_SUCCESS);
    std::vector<std::string> places;
    const AttributeRecord* record = data != nullptr ? FindOwnAttribute(*data, id) : nullptr;
    if (record == nullptr) {
      ADD_FAILURE() << "no attribute " << id;
      return places;
    }
    for (ViInt32 place = 1; place <= record->instances.count(); ++place) {
      const AttributeInstance* instance = record->instances[place].get();
      if (instance == nullptr) {
        places.emplace_back("-");
        continue;
      }
      EXPECT_EQ(instance->index, place);
      places.emplace_back(instance->repCapName != nullptr ? instance->repCapName : "(null)");
    }
    return places;
  }
  std::vector<std::string> Instances(ViAttr id) const { return Instances(vi_, id); }

  static void AddRepeated(ViSession vi, const char* repCapName, ViAttr id, ViInt32 flags = 0) {
    ASSERT_STATUS(Zor_AddRepeatedAttributeViInt32(vi, repCapName, id, "Attribute", 0, flags, nullptr,
                                                  nullptr, nullptr),
                  VI_SUCCESS);
  }
  static void AddPlain(ViSession vi, ViAttr id, ViInt32 flags = 0) {
    ASSERT_STATUS(Zor_AddAttributeViInt32(vi, id, "Attribute", 0, flags, nullptr, nullptr, nullptr),
                  VI_SUCCESS);
  }

};

using NameList = std::vector<std::string>;

}  // namespace zor::test
