/* visa.h and the engine's zor.h in one translation unit, in both orders, as strict C99: the
 * VISA types are defined once and the shared constants keep their values. */
#include <zor.h>
#include <visa.h>
#include <visa.h>

#define C_ASSERT(name, cond) typedef char c_assert_##name[(cond) ? 1 : -1]

C_ASSERT(session_width, sizeof(ViSession) == 4);
C_ASSERT(status_width, sizeof(ViStatus) == 4);
C_ASSERT(attr_state_width, sizeof(ViAttrState) == sizeof(void *));
C_ASSERT(alloc_kept, VI_ERROR_ALLOC == (ViStatus)0xBFFF003C);
C_ASSERT(timeout_kept, VI_ATTR_TMO_VALUE == 0x3FFF001AUL);

int zor_visa_headers_reversed_ok(void);

int zor_visa_headers_ok(void) {
  ViPFindList list = VI_NULL;
  ViBusSize size = 2;
  return list == VI_NULL && size == 2 && VI_ERROR_TMO == (ViStatus)0xBFFF0015 &&
         zor_visa_headers_reversed_ok();
}
