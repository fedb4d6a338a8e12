/* A driver module for the binding tests, built once per prefix (PREFIX). It exports
 * PREFIX_A (never PREFIX_B), the specific driver's session lock, the simulation driver's
 * functions and small hooks through which the tests steer and observe it. */
#include <stdint.h>
#include <string.h>

#include "zor.h"

#define JOIN2(a, b) a##_##b
#define JOIN(a, b) JOIN2(a, b)
#define FN(name) JOIN(PREFIX, name)
#define EXPORT __attribute__((visibility("default")))

static int lockCalls;
static int unlockCalls;
static ViStatus lockResult;
static ViSession lastLocked;
static char simulationSetup[256];
static ViSession closedSimulation;

EXPORT ViInt32 FN(A)(void) { return 42; }

EXPORT ViStatus FN(LockSession)(ViSession vi, ViBoolean *callerHasLock) {
  (void)callerHasLock;
  ++lockCalls;
  lastLocked = vi;
  return lockResult;
}

EXPORT ViStatus FN(UnlockSession)(ViSession vi, ViBoolean *callerHasLock) {
  (void)vi;
  (void)callerHasLock;
  ++unlockCalls;
  return VI_SUCCESS;
}

EXPORT ViStatus FN(SimulationInit)(ViSession vi, ViConstString setup, ViSession *simulationVi) {
  (void)vi;
  strncpy(simulationSetup, setup != NULL ? setup : "(null)", sizeof simulationSetup - 1);
  *simulationVi = 4242;
  return VI_SUCCESS;
}

EXPORT ViStatus FN(SimulationClose)(ViSession simulationVi) {
  closedSimulation = simulationVi;
  return VI_SUCCESS;
}

/* Test hooks. */
EXPORT void FN(SetLockResult)(ViStatus result) { lockResult = result; }
EXPORT int FN(LockCalls)(void) { return lockCalls; }
EXPORT int FN(UnlockCalls)(void) { return unlockCalls; }
EXPORT const char *FN(SimulationSetup)(void) { return simulationSetup; }
EXPORT ViSession FN(ClosedSimulation)(void) { return closedSimulation; }
