// A session source that calls a repeated-capability function: the order check must refuse it.
#include "zor/repcap.h"
