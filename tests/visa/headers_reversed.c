/* visa.h first, then the engine's zor.h: zor.h takes the VISA library's types. */
#include <visa.h>
#include <zor.h>

int zor_visa_headers_reversed_ok(void) {
  ViStatus status = VI_ERROR_SYSTEM_ERROR;
  return status == (ViStatus)0xBFFF0000 && VI_WARN_UNKNOWN_STATUS == (ViStatus)0x3FFF0085;
}
