#include "memory/base/special_values.h"

#include "zornum.h"
#include "zor/visa_types.h"

namespace zor {
namespace {

struct SpecialValues {
  ViReal64 nan;
  ViReal64 posInf;
  ViReal64 negInf;
};

const SpecialValues& Specials() noexcept {
  static const SpecialValues values{ZorFloat_NaN(), ZorFloat_PosInf(), ZorFloat_NegInf()};
  return values;
}

// Take the values while the library loads, before any caller can ask for them.
[[maybe_unused]] const SpecialValues& kLoadedSpecials = Specials();

}  // namespace

const ViReal64& EngineNaN() noexcept { return Specials().nan; }
const ViReal64& EnginePosInf() noexcept { return Specials().posInf; }
const ViReal64& EngineNegInf() noexcept { return Specials().negInf; }

}  // namespace zor
