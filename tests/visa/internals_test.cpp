// Parts of our VISA library below its C interface: the status texts.
#include <gtest/gtest.h>

#include <cstdint>

#include "status_text.h"
#include "visa.h"

namespace zor::visalib {
namespace {

// Every status of the published set has a description.
TEST(StatusTexts, EveryPublishedStatusHasOne) {
  const ViStatus all[] = {
#define STATUS(name) name,
#include "status_list.inc"
#undef STATUS
  };
  EXPECT_EQ(sizeof all / sizeof all[0], 100u);
  for (ViStatus status : all) {
    const char* text = StatusText(status);
    ASSERT_NE(text, nullptr) << std::hex << status;
    EXPECT_GT(std::char_traits<char>::length(text), 10u);
  }
  EXPECT_EQ(StatusText(static_cast<ViStatus>(0xBFFF7777)), nullptr);
  EXPECT_EQ(StatusText(1), nullptr);
}

}  // namespace
}  // namespace zor::visalib
