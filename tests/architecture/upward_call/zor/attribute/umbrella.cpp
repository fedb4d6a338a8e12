// An attribute source that includes the umbrella header: the order check must refuse it.
#include "zor.h"
